// The ragdoll's imitation and joint drivers on a small ragdoll: hips, a spine with a loose
// joint, an arm whose joint is limited on every angular axis, and a limb no followed bone
// matches.
#include <gtest/gtest.h>

#include "RiderRig.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Transform.hpp"
#include "rider/MotoRagdollJointConfig.hpp"
#include "rider/MotoRagdollJointImitation.hpp"

namespace {

using platform::ConfigurableJoint;
using platform::ConfigurableJointMotion;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;
using TarvoScripts::MotoRagdollJointConfig;
using TarvoScripts::MotoRagdollJointImitation;

// Three skeletons share bone names: the rider, the followed character and the ragdoll. The rider's
// pose is copied to the other two by name, and from then on the ragdoll's joints are driven
// towards the followed character's bones.
class Ragdoll : public testing::Test {
 protected:
  testing_support::TestWorld w;
  ridertest::RiderRig r;
  GameObject* follow = nullptr;
  GameObject* ragdoll = nullptr;
  GameObject *hips = nullptr, *spine = nullptr, *arm = nullptr, *extra = nullptr;
  MotoRagdollJointImitation* imitation = nullptr;

  GameObject& bone(GameObject& parent, const char* name, const Quat& rotation, const char* tag = "Untagged") {
    GameObject& g = w.scene().createObject(name, &parent);
    g.transform().setLocalPosition({0, 0.3f, 0});
    g.transform().setLocalRotation(rotation);
    g.tag = tag;
    return g;
  }
  // Limbs start unrotated, so a copied pose is easy to tell from the starting one. The mass of 3
  // and the spin limit of 7 differ from what the imitation sets, which makes its changes visible.
  GameObject& limb(GameObject& parent, const char* name, GameObject* jointTo) {
    GameObject& g = w.scene().createObject(name, &parent);
    g.transform().setLocalPosition({0, 0.3f, 0});
    auto& b = g.addComponent<platform::RigidBody>();
    b.setUseGravity(false);
    b.setMass(3);
    b.setMaxAngularVelocity(7);
    g.addComponent<platform::SphereCollider>().setRadius(0.05f);
    if (jointTo) {
      auto& j = g.addComponent<ConfigurableJoint>();
      j.setConnectedBody(jointTo->getComponent<platform::RigidBody>());
      // One limited angular axis and a free linear one are a mixed start: the setup must change
      // both on this joint.
      j.setAngularXMotion(ConfigurableJointMotion::Limited);
      j.setXMotion(ConfigurableJointMotion::Free);
    }
    return g;
  }

  void SetUp() override {
    r = ridertest::makeRider(w);
    // High above the ground, off the origin and turned, so that the placement checks can't succeed
    // with default values.
    r.bike.root->transform().setPositionAndRotation({4, 50, 2}, Quat::euler(0, 30, 0));
    // The rider's own bones, posed.
    GameObject& riderHips = bone(*r.rider, "mixamorig:Hips", Quat::euler(0, 0, 5));
    bone(riderHips, "mixamorig:Spine", Quat::euler(25, 0, 0));
    // The followed character.
    follow = &w.scene().createObject("Seguir");
    // No test hands this character to the imitation. The tags here and on its bones are what mark
    // it out.
    follow->tag = "AnimationToFollow";
    GameObject& fh = bone(*follow, "mixamorig:Hips", Quat::identity(), "TrackedLimb");
    // The spine is bent by 10 degrees here and by 25 on the rider, so a test can tell whose pose
    // was copied.
    bone(fh, "mixamorig:Spine", Quat::euler(10, 0, 0), "TrackedLimb");
    bone(fh, "mixamorig:LeftArm", Quat::euler(0, 0, 40), "TrackedLimb");
    w.step();
  }
  // The ragdoll as a crash makes it: copied during a frame, started in the next.
  void spawn(float multiplier = 1) {
    ragdoll = &w.scene().createObject("Ragdoll");
    ragdoll->transform().setPosition({0, 10, 0});
    // The component is added before the limbs exist, so it can gather the joints only once it
    // starts.
    imitation = &ragdoll->addComponent<MotoRagdollJointImitation>();
    imitation->launchVelocityMultiplier = multiplier;
    hips = &limb(*ragdoll, "mixamorig:Hips", nullptr);
    spine = &limb(*hips, "mixamorig:Spine", hips);
    arm = &limb(*spine, "mixamorig:LeftArm", spine);
    auto* armJoint = arm->getComponent<ConfigurableJoint>();
    armJoint->setAngularYMotion(ConfigurableJointMotion::Limited);
    armJoint->setAngularZMotion(ConfigurableJointMotion::Limited);
    // No followed bone has this name, so the limb stands for whatever the character doesn't
    // animate.
    extra = &limb(*spine, "Mochila", spine);
  }
  // Null when the limb carries no driver, as the hips must not.
  MotoRagdollJointConfig* driver(GameObject* g) { return g->getComponent<MotoRagdollJointConfig>(); }
};

TEST_F(Ragdoll, SitsWhereTheRiderSatWithItsJointedLimbsSetUp) {
  spawn(1.5f);
  w.step();
  // Place and heading come from the rider, but the height comes from the bike's root.
  const Vec3 seat = r.rider->transform().position();
  EXPECT_NEAR(Vec3::distance(ragdoll->transform().position(), {seat.x, r.bike.root->transform().position().y, seat.z}),
              0.0f, 1e-4f);
  EXPECT_LT(Quat::angle(ragdoll->transform().rotation(), r.rider->transform().rotation()), 0.01f);
  for (GameObject* g : {spine, arm, extra}) {
    auto* b = g->getComponent<platform::RigidBody>();
    SCOPED_TRACE(g->name);
    EXPECT_FLOAT_EQ(b->mass(), 1.0f);
    EXPECT_EQ(b->solverIterations(), 4);
    EXPECT_EQ(b->maxAngularVelocity(), platform::kInfinity);
  }
  // The launch is read back before the joints have pulled: through the imitation's list.
  ASSERT_EQ(imitation->confJoints.size(), 3u);
  EXPECT_EQ(imitation->confJoints[0]->gameObject().name, "mixamorig:Spine");
  // The equal counts hide different sets: the joints are spine, arm and the unmatched limb, while
  // the followed bones are hips, spine and arm. The two lists can't be paired by index.
  EXPECT_EQ(imitation->allAnimTrans.size(), 3u);
  auto* hipsBody = hips->getComponent<platform::RigidBody>();
  EXPECT_FLOAT_EQ(hipsBody->mass(), 3.0f) << "only jointed limbs are set";
}

TEST_F(Ragdoll, LaunchVelocityIsTheChassisVelocityTimesTheMultiplierWithNoSpin) {
  for (float multiplier : {1.0f, 0.5f}) {
    SCOPED_TRACE(multiplier);
    // Set again in each round, since the steps in between may change the bike's velocity. With a
    // multiplier of 0.5 the limbs must leave at (1.5, -0.5, 4).
    r.bike.body->setVelocity({3, -1, 8});
    spawn(multiplier);
    // The imitation starts in the next frame's start, before its physics step: read it there.
    struct Probe : platform::Component {
      std::vector<platform::RigidBody*> bodies;
      std::vector<Vec3> seen;
      void onFixedUpdate() override {
        // Records once. Later fixed updates would see velocities that the joints have already
        // altered.
        if (!seen.empty()) return;
        // Velocity and spin are stored in turn, three limbs giving six entries; the loop below
        // therefore goes in twos.
        for (auto* b : bodies) seen.push_back(b->velocity()), seen.push_back(b->angularVelocity());
      }
    };
    auto& probe = w.scene().createObject("Probe").addComponent<Probe>();
    for (GameObject* g : {spine, arm, extra}) probe.bodies.push_back(g->getComponent<platform::RigidBody>());
    w.step();
    ASSERT_EQ(probe.seen.size(), 6u);
    for (size_t i = 0; i < probe.seen.size(); i += 2) {
      EXPECT_NEAR(Vec3::distance(probe.seen[i], Vec3{3, -1, 8} * multiplier), 0.0f, 1e-4f);
      EXPECT_NEAR(probe.seen[i + 1].length(), 0.0f, 1e-6f);
    }
    // Both objects are removed and a step is run, so the next round's ragdoll and probe don't meet
    // the old ones.
    w.scene().destroy(*ragdoll);
    w.scene().destroy(probe.gameObject());
    w.step();
  }
}

TEST_F(Ragdoll, LimbsWithAFollowedBoneGetATorqueDriveAndTheRestHangLimp) {
  spawn();
  // The drivers come into being during the first step, so their joint settings are read after a
  // second.
  w.step(2);
  auto* spineDriver = driver(spine);
  auto* extraDriver = driver(extra);
  ASSERT_NE(spineDriver, nullptr);
  ASSERT_NE(extraDriver, nullptr);
  EXPECT_EQ(driver(hips), nullptr) << "the hips carry no joint";
  EXPECT_EQ(spineDriver->target->name, "mixamorig:Spine");
  EXPECT_EQ(spineDriver->target->transform().parent()->gameObject().name, "mixamorig:Hips");
  // A single drive turns the joint about all its axes at once, so these three numbers describe its
  // whole strength.
  const platform::JointDrive d = spine->getComponent<ConfigurableJoint>()->slerpDrive();
  EXPECT_FLOAT_EQ(d.positionSpring, 1000.0f);
  EXPECT_FLOAT_EQ(d.positionDamper, 100.0f);
  EXPECT_FLOAT_EQ(d.maximumForce, 2000.0f);
  auto* j = spine->getComponent<ConfigurableJoint>();
  EXPECT_EQ(j->rotationDriveMode(), platform::RotationDriveMode::Slerp);
  EXPECT_TRUE(j->swapBodies());
  EXPECT_FALSE(j->configuredInWorldSpace());
  EXPECT_FALSE(j->enablePreprocessing());
  EXPECT_EQ(j->projectionMode(), platform::JointProjectionMode::PositionAndRotation);

  // Without a target the drive has neither spring nor damping, no pose is copied and the target
  // rotation stays at identity, so the limb swings freely.
  EXPECT_FALSE(extraDriver->target);
  const platform::JointDrive limp = extra->getComponent<ConfigurableJoint>()->slerpDrive();
  EXPECT_FLOAT_EQ(limp.positionSpring, 0.0f);
  EXPECT_FLOAT_EQ(limp.positionDamper, 0.0f);
  EXPECT_FALSE(extraDriver->posesCopied);
  EXPECT_EQ(extra->getComponent<ConfigurableJoint>()->targetRotation(), Quat::identity());
}

TEST_F(Ragdoll, AngularLimitsStayOnlyWhereAllThreeAxesAreLimited) {
  spawn();
  w.step(2);
  struct Case {
    GameObject* limb;
    // The spine and the extra limb were limited about x alone, which is not enough: all three of
    // their axes become free. The arm had all three limited and keeps them.
    ConfigurableJointMotion angular;
  } cases[] = {{spine, ConfigurableJointMotion::Free}, {arm, ConfigurableJointMotion::Limited},
               {extra, ConfigurableJointMotion::Free}};
  for (const Case& c : cases) {
    auto* j = c.limb->getComponent<ConfigurableJoint>();
    SCOPED_TRACE(c.limb->name);
    EXPECT_EQ(j->angularXMotion(), c.angular);
    EXPECT_EQ(j->angularYMotion(), c.angular);
    EXPECT_EQ(j->angularZMotion(), c.angular);
    // The linear x axis was made free in limb(), so finding it locked shows that the setup changed
    // it.
    EXPECT_EQ(j->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(j->yMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(j->zMotion(), ConfigurableJointMotion::Locked);
  }
}

TEST_F(Ragdoll, TheFirstDrivenFrameCopiesTheRidersPoseAndHandsItToTheFollowedCharacter) {
  spawn();
  // Placed, launched and given drivers at the frame's start; the drivers start after its
  // physics step and copy the poses after its frame work.
  w.step();
  // The limb began at 0 and the followed spine at 10 degrees, so 25 can have come only from the
  // rider.
  EXPECT_LT(Quat::angle(spine->transform().localRotation(), Quat::euler(25, 0, 0)), 0.5f);
  // The hips have no joint and so no driver of their own; their pose arrives through the copy that
  // another limb's driver asks for.
  EXPECT_LT(Quat::angle(hips->transform().localRotation(), Quat::euler(0, 0, 5)), 0.5f) << "the hips by name";
  GameObject& fs = follow->transform().find("mixamorig:Hips/mixamorig:Spine")->gameObject();
  // The followed bone gives up its own 10 degrees. Both skeletons then start alike, and the drives
  // have no difference to close at first.
  EXPECT_LT(Quat::angle(fs.transform().localRotation(), Quat::euler(25, 0, 0)), 0.5f);
  EXPECT_TRUE(driver(spine)->posesCopied);
  EXPECT_TRUE(driver(arm)->posesCopied);
  // The joints rest in that pose, so their drives hold it rather than the template's.
  EXPECT_LT(spine->getComponent<ConfigurableJoint>()->currentAngles().length(), 0.05f) << "radians";
  // Once per driven limb in that frame, all giving the same poses; again later, the same.
  w.step();
  // Copying again restores the pose exactly, and no physics step follows it. That is why the
  // tolerance here is a thousandth of a degree instead of half a degree.
  imitation->CopyInitialPositions();
  EXPECT_LT(Quat::angle(spine->transform().localRotation(), Quat::euler(25, 0, 0)), 1e-3f);
  EXPECT_LT(Quat::angle(fs.transform().localRotation(), Quat::euler(25, 0, 0)), 1e-3f);
}

TEST_F(Ragdoll, EachDriveTargetsTheFollowedBonesTurnSinceTheStart) {
  spawn();
  w.step(2);
  GameObject& fs = follow->transform().find("mixamorig:Hips/mixamorig:Spine")->gameObject();
  // The driver stores the inverse of the bone's starting rotation, so inverting it gives the start
  // back.
  const Quat start = driver(spine)->startRotationInverse.inverse();
  // The turn is put in front of the start, so multiplying by the start's inverse on the right
  // leaves just the turn, 30 degrees about y. The order matters because the start is itself bent
  // about x.
  fs.transform().setLocalRotation(Quat::euler(0, 30, 0) * start);
  w.step();
  const Quat expected = fs.transform().localRotation() * start.inverse();
  EXPECT_LT(Quat::angle(spine->getComponent<ConfigurableJoint>()->targetRotation(), expected), 1e-3f);
}

}  // namespace
