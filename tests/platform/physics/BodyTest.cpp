/*
 * Runs rigid bodies made by the fixture through fixed steps of 0.02 s and compares their motion
 * with values worked out by hand. A test builds its boxes, sets gravity, drag and caps so that one
 * effect stands alone, steps the world, then reads the result from the RigidBody, the Transform or
 * a raycast. Forces and torques are given first and read after the next step, while writes to
 * pose, centre of mass and sleep state are also checked before a step runs.
 */
#include <cmath>

#include "platform/physics/PhysicsFixture.hpp"

namespace physics_test {

TEST_F(PhysicsTest, FreeFallMatchesTheSubstepIntegrationAfterOneSecond) {
  GameObject& box = makeBox("Box", {0, 100, 0}, {1, 1, 1}, 1);
  RigidBody& rb = *box.getComponent<RigidBody>();
  rb.setAngularDrag(0);
  // Fifty steps make the one second, each cut into four substeps of 0.005 s; the drop comes to
  // about 4.93 m.
  step(50);
  // Semi-implicit Euler over N = 200 substeps of h = 0.005 s: v = g N h, y drop = g h^2 N (N + 1) / 2.
  const double g = 9.81, h = 0.005, n = 200;
  EXPECT_NEAR(rb.velocity().y, -g * n * h, 1e-3);
  EXPECT_NEAR(box.transform().position().y, 100.0 - g * h * h * n * (n + 1) / 2, 1e-3);
  // Within half a percent of the closed form g t^2 / 2.
  EXPECT_NEAR(100.0f - box.transform().position().y, 0.5 * g, 0.005 * 0.5 * g);
}

struct ModeCase {
  // Turned into the test's suffix by the lambda at the end of the suite, so the names must differ
  // and hold only characters allowed in a test name.
  const char* name;
  bool torque;
  ForceMode mode;
  float expected;  // change of the x component of v (or y of w) after one step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, VelocityChangeOfOneStepIsWorkedByHand) {
  // Mass 2 kg, 1 m cube: I = m s^2 / 6 = 1/3 kg m^2; one step of 0.02 s; no gravity or drag.
  GameObject& box = makeBox("Box", {0, 5, 0}, {1, 1, 1}, 2);
  RigidBody& rb = *box.getComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  // Without this the default cap of 7 rad/s would cut the 30 rad/s expected of TorqueImpulse and
  // the 10 rad/s of TorqueVelocityChange.
  rb.setMaxAngularVelocity(kInfinity);
  step();
  const ModeCase& c = GetParam();
  if (c.torque) {
    EXPECT_NEAR(rb.inertiaTensor().y, 1.0f / 3.0f, 1e-5);
    rb.addTorque({0, 10, 0}, c.mode);
  } else {
    rb.addForce({10, 0, 0}, c.mode);
  }
  step();
  if (c.torque) {
    EXPECT_NEAR(rb.angularVelocity().y, c.expected, 1e-4 * std::max(1.0f, c.expected));
    EXPECT_NEAR(rb.velocity().length(), 0, 1e-6);
  } else {
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4 * std::max(1.0f, c.expected));
    EXPECT_NEAR(rb.angularVelocity().length(), 0, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModeTest,
    ::testing::Values(ModeCase{"Force", false, ForceMode::Force, 10.0f / 2 * 0.02f},
                      ModeCase{"Impulse", false, ForceMode::Impulse, 10.0f / 2},
                      ModeCase{"Acceleration", false, ForceMode::Acceleration, 10.0f * 0.02f},
                      ModeCase{"VelocityChange", false, ForceMode::VelocityChange, 10.0f},
                      ModeCase{"TorqueForce", true, ForceMode::Force, 10.0f * 3 * 0.02f},
                      ModeCase{"TorqueImpulse", true, ForceMode::Impulse, 10.0f * 3},
                      ModeCase{"TorqueAcceleration", true, ForceMode::Acceleration, 10.0f * 0.02f},
                      ModeCase{"TorqueVelocityChange", true, ForceMode::VelocityChange, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForceAtAPointAddsTheLeverTorque) {
  GameObject& box = makeBox("Box", {0, 5, 0}, {1, 1, 1}, 2);
  RigidBody& rb = *box.getComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  rb.setMaxAngularVelocity(kInfinity);
  step();
  // Impulse (0, 0, 10) at 1 m along +x from the centre: dv = 5 along z; torque r x J = (0, -10, 0),
  // dw = -10 / (1/3) = -30 rad/s about y.
  rb.addForceAtPosition({0, 0, 10}, rb.worldCenterOfMass() + Vec3{1, 0, 0}, ForceMode::Impulse);
  step();
  EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-4);
  EXPECT_NEAR(rb.angularVelocity().y, -30.0f, 1e-3);
  EXPECT_NEAR(rb.getPointVelocity(rb.worldCenterOfMass()).z, 5.0f, 1e-4);
}

// Drag decays velocity as exp(-drag t) at any strength: from about 16/s Bullet's own float
// damping used to stop a body dead in its first substep.
TEST_F(PhysicsTest, DragDecaysExponentiallyWeakOrStrong) {
  // The weak case runs 50 steps, the stronger ones 5 and 3, short enough that a speed well above
  // the tolerance is left: the last gives 3 * exp(-2.4) = 0.272 m/s and 2 * exp(-3.6) = 0.0546
  // rad/s.
  const struct {
    float drag, angularDrag, seconds;
  } cases[] = {{0.5f, 1.5f, 1.0f}, {14.0f, 20.0f, 0.1f}, {40.0f, 60.0f, 0.06f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drag);
    GameObject& box = makeBox("Box", {0, 5, 0}, {1, 1, 1}, 1);
    RigidBody& rb = *box.getComponent<RigidBody>();
    rb.setUseGravity(false);
    rb.setAngularDrag(c.angularDrag);
    rb.setDrag(c.drag);
    step();
    rb.setAngularVelocity({0, 2, 0});
    rb.setVelocity({0, 0, 3});
    // Rounded, since a float quotient such as 0.06 / 0.02 can land just under 3 and a plain cast
    // would then lose a step.
    step(static_cast<int>(std::lround(c.seconds / 0.02f)));
    const double w = 2.0 * std::exp(-c.angularDrag * c.seconds), v = 3.0 * std::exp(-c.drag * c.seconds);
    EXPECT_NEAR(rb.angularVelocity().y, w, w * 2e-3 + 1e-5);
    EXPECT_NEAR(rb.velocity().z, v, v * 2e-3 + 1e-5);
    EXPECT_GT(rb.velocity().z, 0.0f) << "never stopped dead";
    // The next case builds its box at the same place, so this one has to be gone first or the two
    // would overlap.
    world.scene().destroy(box);
    step();
  }
}

TEST_F(PhysicsTest, MaxAngularVelocityClampsAndInfinityIsUnlimited) {
  GameObject& a = makeBox("A", {0, 5, 0}, {1, 1, 1}, 1);
  GameObject& b = makeBox("B", {5, 5, 0}, {1, 1, 1}, 1);
  RigidBody& ra = *a.getComponent<RigidBody>();
  RigidBody& rbb = *b.getComponent<RigidBody>();
  for (RigidBody* r : {&ra, &rbb}) {
    r->setUseGravity(false);
    r->setAngularDrag(0);
  }
  rbb.setMaxAngularVelocity(kInfinity);
  step();
  ra.addTorque({0, 100, 0}, ForceMode::VelocityChange);
  rbb.addTorque({0, 100, 0}, ForceMode::VelocityChange);
  step();
  EXPECT_NEAR(ra.angularVelocity().y, 7.0f, 1e-4);
  EXPECT_NEAR(rbb.angularVelocity().y, 100.0f, 1e-3);
}

TEST_F(PhysicsTest, CentreOfMassChangeKeepsThePose) {
  GameObject& box = makeBox("Box", {1, 2, 3}, {1, 0.5f, 2}, 5);
  box.transform().setRotation(Quat::euler(10, 30, 5));
  RigidBody& rb = *box.getComponent<RigidBody>();
  rb.setUseGravity(false);
  step();
  const Vec3 p = box.transform().position();
  const Quat q = box.transform().rotation();
  // The first centre comes back as the third, so that a shift left over from the change between
  // them would show. The pose is checked right after the write and again after five steps.
  for (Vec3 com : {Vec3{0, -0.4f, 0.2f}, Vec3{0.3f, 0.1f, -1}, Vec3{0, -0.4f, 0.2f}}) {
    rb.setCenterOfMass(com);
    EXPECT_NEAR(Vec3::distance(rb.position(), p), 0, 1e-5);
    EXPECT_NEAR(Quat::angle(rb.rotation(), q), 0, 1e-2);
    EXPECT_NEAR(Vec3::distance(rb.worldCenterOfMass(), p + q * com), 0, 1e-5);
    step(5);
    EXPECT_NEAR(Vec3::distance(box.transform().position(), p), 0, 1e-5);
    EXPECT_NEAR(Quat::angle(box.transform().rotation(), q), 0, 1e-2);
  }
}

TEST_F(PhysicsTest, CentreOfMassShiftsWhereGravityHangsTheBody) {
  // A bar pinned to the world at its middle tips toward the side its centre of mass is moved to.
  GameObject& bar = makeBox("Bar", {0, 5, 0}, {2, 0.1f, 0.1f}, 1);
  RigidBody& rb = *bar.getComponent<RigidBody>();
  auto& j = bar.addComponent<ConfigurableJoint>();
  j.setXMotion(ConfigurableJointMotion::Locked);
  j.setYMotion(ConfigurableJointMotion::Locked);
  j.setZMotion(ConfigurableJointMotion::Locked);
  // Half a metre out from the pin, the 1 kg weight turns the bar with about 4.9 N m; the angular
  // drag below damps the swing so that it settles within the 3 s.
  rb.setCenterOfMass({0.5f, 0, 0});
  rb.setAngularDrag(5);
  step(150);
  // The +x end swings down: the bar's right axis points toward -y.
  EXPECT_LT(bar.transform().right().y, -0.9f);
}

TEST_F(PhysicsTest, TransformWritesMoveTheBodyAtOnceAndKeepVelocity) {
  GameObject& box = makeBox("Box", {0, 5, 0}, {1, 1, 1}, 1);
  RigidBody& rb = *box.getComponent<RigidBody>();
  rb.setUseGravity(false);
  step();
  rb.setVelocity({1, 0, 0});
  box.transform().setPosition({10, 20, 30});
  EXPECT_EQ(rb.position(), (Vec3{10, 20, 30}));
  RaycastHit hit;
  // No step has run since the move, so the ray can meet the cube only if the collision world
  // already has the new pose. Its top is at 20.5, hence 30 - 20.5 = 9.5.
  ASSERT_TRUE(physics.raycast({10, 30, 30}, Vec3::down(), hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
  step();
  EXPECT_NEAR(box.transform().position().x, 10.02f, 1e-5);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6);
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
  GameObject& box = makeBox("Box", {0, 5, 0}, {1, 1, 1}, 1);
  RigidBody& rb = *box.getComponent<RigidBody>();
  rb.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  step();
  rb.addForce({5, 0, 0}, ForceMode::VelocityChange);
  rb.addTorque({1, 1, 1}, ForceMode::VelocityChange);
  // Gravity stays on, so over these 0.2 s a free box would drop about 0.2 m; along x it covers 5 *
  // 0.2 = 1 m.
  step(10);
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-6);
  EXPECT_GT(box.transform().position().x, 0.9f);
  EXPECT_NEAR(rb.angularVelocity().length(), 0, 1e-6);
  rb.setConstraints(RigidbodyConstraints::None);
  step(10);
  EXPECT_LT(box.transform().position().y, 4.95f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsMovePositionAndPushes) {
  makeGround();
  GameObject& pusher = makeBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, 1);
  RigidBody& kp = *pusher.getComponent<RigidBody>();
  kp.setIsKinematic(true);
  GameObject& crate = makeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
  step(10);
  const float crateStart = crate.transform().position().x;
  for (int i = 0; i < 100; ++i) {
    // The target builds on the pose the last step reached: 100 moves of 0.02 m end at x = 0. The
    // pusher's front face then stands at 0.5, so the crate must have been shoved to about x = 1.
    kp.movePosition(pusher.transform().position() + Vec3{0.02f, 0, 0});
    step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-3);
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4);
  EXPECT_GT(crate.transform().position().x, crateStart + 0.5f);
}

TEST_F(PhysicsTest, SleepAndWake) {
  makeGround();
  GameObject& box = makeBox("Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  RigidBody& rb = *box.getComponent<RigidBody>();
  step(200);
  EXPECT_TRUE(rb.isSleeping());
  // The push has to wake the body by itself; in one step it rises about 5 * 0.02 = 0.1 m.
  rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
  step();
  EXPECT_FALSE(rb.isSleeping());
  EXPECT_GT(box.transform().position().y, 0.55f);
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  rb.wakeUp();
  EXPECT_FALSE(rb.isSleeping());
}

}  // namespace physics_test
