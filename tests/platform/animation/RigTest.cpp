/*
 * Checks the rig constraints that adjust a pose: two-bone reach, following a parent, and aiming.
 * Tests place targets and call `evaluate()` on the rig, which applies its constraints to the pose
 * as it stands; a world frame does the same after the animation step. There is no animator here to
 * rewrite the bones, so a solved pose stays until a test resets it, and tests that solve twice
 * have to put the bones back first. Constraints take effect by their own weight times the rig's.
 */
#include <gtest/gtest.h>

#include "platform/animation/MultiAimConstraint.hpp"
#include "platform/animation/MultiParentConstraint.hpp"
#include "platform/animation/Rig.hpp"
#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "platform/scene/World.hpp"

using namespace platform;

namespace {

// A leg hanging from (0, 1, 0): thigh, knee 0.5 m below, foot 0.5 m below that; a rig with
// one two-bone constraint whose target and hint are free objects.
struct Leg {
  World world;
  GameObject* body;
  GameObject *thigh, *knee, *foot, *target, *hint;
  Rig* rig;
  TwoBoneIKConstraint* ik;
  Leg() {
    Scene& s = world.scene();
    body = &s.createObject("Body");
    thigh = &s.createObject("Thigh", body);
    thigh->transform().setLocalPosition({0, 1, 0});
    knee = &s.createObject("Knee", thigh);
    knee->transform().setLocalPosition({0, -0.5f, 0});
    foot = &s.createObject("Foot", knee);
    foot->transform().setLocalPosition({0, -0.5f, 0});
    GameObject& rigObject = s.createObject("Rig 1", body);
    rig = &rigObject.addComponent<Rig>();
    GameObject& ikObject = s.createObject("FootIK", &rigObject);
    ik = &ikObject.addComponent<TwoBoneIKConstraint>();
    target = &s.createObject("Target", &ikObject);
    hint = &s.createObject("Hint", &ikObject);
    ik->root = thigh;
    ik->mid = knee;
    ik->tip = foot;
    ik->target = target;
    ik->hint = hint;
    // Leaves the foot's rotation out, so only its position follows the target.
    ik->targetRotationWeight = 0;
    // The target is still at the origin, where the foot hangs too (1 - 0.5 - 0.5 = 0), so this
    // first solve asks for no movement.
    world.frame(0.02f);  // lifecycle
  }
  // The bones' lengths live in their local positions, so clearing the rotations is enough to hang
  // the leg straight again.
  void restPose() {
    for (GameObject* g : {thigh, knee, foot}) g->transform().setLocalRotation(Quat::identity());
  }
  // Unit direction of the knee off the thigh-to-foot line.
  Vec3 kneeBend() const {
    Vec3 a = thigh->transform().position(), b = knee->transform().position(), c = foot->transform().position();
    Vec3 n = (c - a).normalized();
    Vec3 ab = b - a;
    // Takes away the part of the thigh that runs along the thigh-to-foot line. On a straight leg
    // nothing is left to normalise, so the result only has a meaning when the knee is bent.
    return (ab - n * Vec3::dot(ab, n)).normalized();
  }
};

TEST(TwoBoneIK, ReachableTargetIsReachedWithTheKneeTowardTheHint) {
  Leg leg;
  // Seen from the thigh at (0, 1, 0) the targets are about 0.73, 0.81 and 0.6 m away, all within
  // the 1 m reach. The hints lie in front, behind and to the side.
  struct Case {
    Vec3 target, hint;
  } cases[] = {{{0.3f, 0.4f, 0.3f}, {0, 0.5f, 2}}, {{0.1f, 0.2f, 0.0f}, {0, 0.5f, -2}}, {{-0.4f, 0.6f, 0.2f}, {2, 0.6f, 0}}};
  for (const Case& c : cases) {
    leg.restPose();
    leg.target->transform().setPosition(c.target);
    leg.hint->transform().setPosition(c.hint);
    leg.rig->evaluate();
    EXPECT_LT(Vec3::distance(leg.foot->transform().position(), c.target), 0.001f);
    // The knee bends toward the hint's side of the thigh-to-target line.
    Vec3 a = leg.thigh->transform().position();
    Vec3 n = (c.target - a).normalized();
    Vec3 ah = c.hint - a;
    Vec3 hintSide = (ah - n * Vec3::dot(ah, n)).normalized();
    EXPECT_GT(Vec3::dot(leg.kneeBend(), hintSide), 0.999f);
    // Bone lengths are kept.
    EXPECT_NEAR(Vec3::distance(leg.knee->transform().position(), a), 0.5f, 1e-4f);
    EXPECT_NEAR(Vec3::distance(leg.foot->transform().position(), leg.knee->transform().position()), 0.5f, 1e-4f);
  }
}

TEST(TwoBoneIK, UnreachableTargetStraightensTheLegTowardIt) {
  Leg leg;
  leg.target->transform().setPosition({1.5f, -1.0f, 0.5f});
  leg.hint->transform().setPosition({0, 1, 2});
  leg.rig->evaluate();
  Vec3 a = leg.thigh->transform().position(), c = leg.foot->transform().position();
  // The target is about 2.55 m from the thigh, so the foot ends at the full 0.5 + 0.5 = 1 m on the
  // line toward it.
  EXPECT_NEAR(Vec3::distance(a, c), 1.0f, 1e-3f);
  EXPECT_GT(Vec3::dot((c - a).normalized(), (Vec3{1.5f, -1.0f, 0.5f} - a).normalized()), 0.9999f);
}

TEST(TwoBoneIK, WeightZeroKeepsThePoseAndTheRigScalesEveryConstraint) {
  Leg leg;
  leg.target->transform().setPosition({0.3f, 0.4f, 0.3f});
  leg.hint->transform().setPosition({0, 0.5f, 2});
  const Vec3 animated = leg.foot->transform().position();

  leg.ik->setWeight(0);
  leg.rig->evaluate();
  // Compared exactly: a weight of zero must not touch the bones, not even by rounding.
  EXPECT_EQ(leg.foot->transform().position(), animated);

  leg.ik->setWeight(1);
  leg.rig->setWeight(0);
  leg.rig->evaluate();
  EXPECT_EQ(leg.foot->transform().position(), animated);

  // Rig 0.5 x constraint 1 poses as rig 1 x constraint 0.5.
  leg.rig->setWeight(0.5f);
  leg.rig->evaluate();
  Vec3 half = leg.foot->transform().position();
  // Both half-weight solves must start from the same pose; without this reset the second would
  // start from the result of the first.
  leg.restPose();
  leg.rig->setWeight(1);
  leg.ik->setWeight(0.5f);
  leg.rig->evaluate();
  EXPECT_LT(Vec3::distance(half, leg.foot->transform().position()), 1e-5f);
  // Rules out that the two poses agree only because neither moved or both went all the way.
  EXPECT_GT(Vec3::distance(half, animated), 0.05f);
  EXPECT_GT(Vec3::distance(half, Vec3{0.3f, 0.4f, 0.3f}), 0.05f);

  // Weights are held to 0..1: 7 becomes 1 and -2 becomes 0.
  leg.ik->setWeight(7);
  EXPECT_EQ(leg.ik->weight(), 1.0f);
  leg.rig->setWeight(-2);
  EXPECT_EQ(leg.rig->weight(), 0.0f);
}

TEST(TwoBoneIK, RunsEachFrameAfterTheAnimationStep) {
  Leg leg;
  leg.target->transform().setPosition({0.2f, 0.3f, 0.2f});
  leg.hint->transform().setPosition({0, 0.5f, 2});
  // No call to `evaluate()` here: the frame itself has to run the rig.
  leg.world.frame(0.02f);
  EXPECT_LT(Vec3::distance(leg.foot->transform().position(), Vec3{0.2f, 0.3f, 0.2f}), 0.001f);
  // A constraint on an inactive object does nothing.
  leg.ik->gameObject().setActive(false);
  leg.restPose();
  leg.world.frame(0.02f);
  // The foot is back at its hanging height of 0; a solve would have lifted it to 0.3.
  EXPECT_NEAR(leg.foot->transform().position().y, 0.0f, 1e-5f);
}

TEST(MultiParent, ConstrainedObjectFollowsItsFirstSourceWithItsOffset) {
  World world;
  Scene& s = world.scene();
  auto& root = s.createObject("Root");
  auto& hips = s.createObject("Hips", &root);
  hips.transform().setLocalPosition({0, 1, 0});
  auto& rigObject = s.createObject("Rig", &root);
  auto& rig = rigObject.addComponent<Rig>();
  auto& hipIK = s.createObject("HipIK", &rigObject);
  auto& source = s.createObject("HipTarget", &hipIK);
  // Placed before the first frame, because the offset is taken from where the source and the hips
  // stand when the constraint first runs.
  source.transform().setPosition({0, 1.2f, 0});
  auto& mp = hipIK.addComponent<MultiParentConstraint>();
  mp.constrainedObject = &hips;
  mp.sources = {{&source, 1.0f}};
  world.frame(0.02f);
  rig.evaluate();  // takes the offset: hips 0.2 below the source
  EXPECT_NEAR(hips.transform().position().y, 1.0f, 1e-5f);
  source.transform().setPosition({0.5f, 1.0f, 0});
  source.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  rig.evaluate();
  // The offset of 0.2 down is added to the new source position, 1.0 - 0.2 = 0.8. It points along
  // the turn axis, so the 90 degree turn does not swing it sideways.
  EXPECT_NEAR(Vec3::distance(hips.transform().position(), {0.5f, 0.8f, 0}), 0, 1e-4f);
  EXPECT_NEAR(Quat::angle(hips.transform().rotation(), Quat::angleAxis(90, Vec3::up())), 0, 0.01f);
  // Half weight: half way from the pose the constraint found.
  hips.transform().setPosition({0, 1, 0});
  hips.transform().setRotation(Quat::identity());
  mp.setWeight(0.5f);
  rig.evaluate();
  // Half way from (0, 1, 0) to (0.5, 0.8, 0). The reset above matters, since the last solve had
  // left the hips at the goal.
  EXPECT_NEAR(Vec3::distance(hips.transform().position(), {0.25f, 0.9f, 0}), 0, 1e-4f);
}

TEST(MultiAim, AimAxisTurnsTowardTheSourceWithinItsLimit) {
  World world;
  Scene& s = world.scene();
  auto& root = s.createObject("Root");
  auto& head = s.createObject("Head", &root);
  head.transform().setPosition({0, 1.7f, 0});
  auto& rigObject = s.createObject("Rig", &root);
  auto& rig = rigObject.addComponent<Rig>();
  auto& headIK = s.createObject("HeadIK", &rigObject);
  auto& look = s.createObject("LookAt", &headIK);
  auto& aim = headIK.addComponent<MultiAimConstraint>();
  aim.constrainedObject = &head;
  aim.sources = {{&look, 1.0f}};
  world.frame(0.02f);
  look.transform().setPosition({3, 1.7f, 3});  // 45 degrees to the right of forward
  rig.evaluate();
  Vec3 f = head.transform().forward();
  EXPECT_NEAR(Vec3::dot(f, Vec3{1, 0, 1}.normalized()), 1.0f, 1e-4f);
  // Puts the head back to straight ahead, so the angle measured below is the whole turn made by
  // the limited solve: the source is 45 degrees away and the turn stops at 20.
  head.transform().setRotation(Quat::identity());
  aim.maxAngle = 20;
  rig.evaluate();
  EXPECT_NEAR(Quat::angle(head.transform().rotation(), Quat::identity()), 20.0f, 0.05f);
}

}  // namespace
