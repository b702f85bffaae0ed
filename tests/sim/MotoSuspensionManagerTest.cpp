// The suspension manager: the joints it configures once, and the visible fork and shock spring
// it keeps in step every frame.
#include <gtest/gtest.h>

#include "SimRig.hpp"
#include "platform/core/MathUtil.hpp"
#include "sim/MotoSuspensionManager.hpp"

namespace {

using platform::ConfigurableJoint;
using platform::ConfigurableJointMotion;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;
using testing_support::TestWorld;
using TarvoScripts::MotoSuspensionManager;

// Each test has makeSuspension build a rig with the manager on it, then moves a link or the
// handlebar by hand, steps the world and reads back the joints or the visible parts. This struct
// carries the handles between those stages. They are raw pointers to things the TestWorld holds,
// so they are good only while that world lives, and each test keeps both in the same scope. The
// manager's settings go in before the first step, and no test looks at a joint before a step has
// run.
struct Suspension {
  MotoSuspensionManager* s;
  GameObject* front;
  GameObject* rear;
  GameObject* fork;
  GameObject* spring;
  GameObject* handles;
};

// A link with a body and a joint whose axes all start locked, so that what the manager frees
// shows; without `physical` a bare object (the spring only reads its pitch).
GameObject& link(TestWorld& w, const char* name, const Vec3& at, bool physical) {
  GameObject& g = w.scene().createObject(name);
  g.transform().setPosition(at);
  if (!physical) return g;
  simtest::freeBody(g, 5);
  auto& j = g.addComponent<ConfigurableJoint>();
  j.setYMotion(ConfigurableJointMotion::Locked);
  j.setAngularXMotion(ConfigurableJointMotion::Locked);
  return g;
}

// `withFront` and `withRear` decide only whether the manager is told of a link. Both links are
// built and returned either way, so a test can check that the one left out kept its locked joint.
Suspension makeSuspension(TestWorld& w, bool enable, bool withFront = true, bool withRear = true,
                          bool physical = true) {
  simtest::Rig rig = simtest::makeRig(w);
  GameObject& handles = w.scene().createObject("Handles", rig.root);
  rig.m->motoGeometry.handles = &handles;
  auto& s = rig.root->addComponent<MotoSuspensionManager>();
  s.enable = enable;
  GameObject& front = link(w, "FrontLink", {10, 50, 0}, physical);
  GameObject& rear = link(w, "RearLink", {-10, 50, 0}, physical);
  if (withFront) s.fSuspension = &front;
  if (withRear) s.rSuspension = &rear;
  s.frontSpring = 21000;
  s.frontDamper = 900;
  s.rearSpring = 12000;
  s.rearDamper = 400;
  GameObject& fork = w.scene().createObject("Fork");
  GameObject& spring = w.scene().createObject("Spring");
  // The y scale differs from x and z, so a change along the spring's length cannot be mistaken for
  // a uniform scale. 1.2 is also the rest length the swing test counts down from.
  spring.transform().setLocalScale({0.8f, 1.2f, 0.8f});
  s.frontSuspensionMesh = &fork;
  s.spring = &spring;
  return {&s, &front, &rear, &fork, &spring, &handles};
}

TEST(MotoSuspension, ConfiguresTheJointsThatAreSet) {
  struct Case {
    bool front, rear;
  };
  // The two one-sided cases show that a missing link neither stops the other from being configured
  // nor has its own joint touched: with front false, fj must stay locked with a zero spring.
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    TestWorld w;
    Suspension su = makeSuspension(w, true, c.front, c.rear);
    w.step();
    const auto& fj = *su.front->getComponent<ConfigurableJoint>();
    const auto& rj = *su.rear->getComponent<ConfigurableJoint>();
    EXPECT_EQ(fj.yMotion() == ConfigurableJointMotion::Limited, c.front);
    EXPECT_EQ(rj.angularXMotion() == ConfigurableJointMotion::Free, c.rear);
    EXPECT_EQ(fj.yDrive().positionSpring > 0, c.front);
    EXPECT_EQ(rj.angularXDrive().positionSpring > 0, c.rear);
    if (c.front) {
      EXPECT_EQ(fj.linearLimit().limit, 0.01f);
      EXPECT_EQ(fj.linearLimit().bounciness, 0.0f);
      EXPECT_EQ(fj.linearLimitSpring().spring, 10000.0f);
      EXPECT_EQ(fj.linearLimitSpring().damper, 500.0f);
      EXPECT_EQ(fj.yDrive().positionSpring, 21000.0f);
      EXPECT_EQ(fj.yDrive().positionDamper, 900.0f);
      EXPECT_EQ(fj.yDrive().maximumForce, platform::kInfinity);
    }
    if (c.rear) {
      EXPECT_EQ(rj.angularXDrive().positionSpring, 12000.0f);
      EXPECT_EQ(rj.angularXDrive().positionDamper, 400.0f);
      EXPECT_EQ(rj.angularXDrive().maximumForce, platform::kInfinity);
    }
  }
}

TEST(MotoSuspension, DisabledLocksBothJointsAndMovesNoVisual) {
  TestWorld w;
  Suspension su = makeSuspension(w, false);
  // Both inputs would show if the manager were running: a pitch of 10 would shorten the spring to
  // 1.2 - 10/20 = 0.7, and the handlebar's yaw of 30 would turn the fork.
  su.rear->transform().setRotation(Quat::euler(10, 0, 0));
  su.handles->transform().setLocalRotation(Quat::euler(0, 30, 0));
  w.step(2);
  EXPECT_EQ(su.front->getComponent<ConfigurableJoint>()->yMotion(), ConfigurableJointMotion::Locked);
  EXPECT_EQ(su.rear->getComponent<ConfigurableJoint>()->angularXMotion(), ConfigurableJointMotion::Locked);
  EXPECT_EQ(su.spring->transform().localScale(), Vec3(0.8f, 1.2f, 0.8f));
  EXPECT_EQ(su.fork->transform().rotation(), Quat::identity());
}

TEST(MotoSuspension, ForkFollowsTheHandlebar) {
  TestWorld w;
  Suspension su = makeSuspension(w, true);
  // This step comes before the handlebar moves, so the match below must come from following it on
  // a later step, not from a pose copied once at the start.
  w.step();
  su.handles->transform().setLocalRotation(Quat::euler(-20, 15, -5));
  w.step();
  EXPECT_LT(Quat::angle(su.fork->transform().rotation(), su.handles->transform().rotation()), 0.01f);
}

TEST(MotoSuspension, SpringShortensOnlyInsideTheSwingWindow) {
  TestWorld w;
  // The links have no bodies here, so physics cannot move them and the pitch set by hand is the
  // one the manager reads.
  Suspension su = makeSuspension(w, true, true, true, false);
  // The rear link is a bare object turned by hand; its world pitch, in 0..360, picks the scale:
  // rest - pitch / 20 strictly between 0 and 20 degrees, the last scale elsewhere.
  struct Step {
    float pitch, scaleY;
  };
  // The order matters, as a pitch outside the window keeps the scale of the row before. 10 gives
  // 1.2 - 0.5 = 0.7, which 0 and 20 then hold; 5 gives 0.95, which -10, read as 350, holds; 19
  // gives 0.25, held at 30.
  const Step steps[] = {{0, 1.2f},  {10, 0.7f}, {0, 0.7f},  {20, 0.7f}, {5, 0.95f},
                        {-10, 0.95f}, {19, 0.25f}, {30, 0.25f}};
  for (const auto& st : steps) {
    su.rear->transform().setRotation(Quat::euler(st.pitch, 0, 0));
    w.step();
    EXPECT_NEAR(su.spring->transform().localScale().y, st.scaleY, 1e-4f) << "pitch " << st.pitch;
    EXPECT_EQ(su.spring->transform().localScale().x, 0.8f);
  }
}

}  // namespace
