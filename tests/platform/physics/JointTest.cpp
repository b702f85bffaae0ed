/*
 * Tests the configurable joint on hanging weights, wheels, hinges, limb chains and copied
 * templates. A test builds bodies, adds the joint to one of them, locks, frees or limits its axes,
 * steps the world and compares the joint's own position or angles, or the bodies' poses, with
 * hand-worked values. With no connected body set, the joint holds its object to the world. A joint
 * measures from the pose it is built in, so tests that set its axis, swap its bodies or bring a
 * body back expect a new zero there.
 */
#include <cmath>
#include <string>

#include "platform/physics/PhysicsFixture.hpp"

namespace physics_test {

namespace {
// A body hung from the world by a joint that only lets it move along the joint's Y.
ConfigurableJoint& hangOnSpring(GameObject& g, float k, float c) {
  // The object needs a RigidBody. With Y free and the drive as spring k, damper c and no force
  // cap, the weight alone sets the sag; k = 0 and c = 0 leave Y without any hold, as the limit
  // test needs.
  auto& j = g.addComponent<ConfigurableJoint>();
  j.setXMotion(ConfigurableJointMotion::Locked);
  j.setYMotion(ConfigurableJointMotion::Free);
  j.setZMotion(ConfigurableJointMotion::Locked);
  j.setAngularXMotion(ConfigurableJointMotion::Locked);
  j.setAngularYMotion(ConfigurableJointMotion::Locked);
  j.setAngularZMotion(ConfigurableJointMotion::Locked);
  j.setYDrive({k, c, kInfinity});
  return j;
}
}  // namespace

TEST_F(PhysicsTest, SpringSagMatchesWeightOverStiffness) {
  struct Case {
    float mass, k;
  };
  for (Case c : {Case{10, 2000}, Case{12, 30000}, Case{150, 20000}}) {
    GameObject& g = makeBox("Hung", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, c.mass);
    // The damper is critical, 2 sqrt(k m): for 10 kg on 2000 N/m that is about 283 N s/m, so the
    // weight settles without swinging within the 3 s. The sag is then 98.1 / 2000 = 0.049 m.
    ConfigurableJoint& j = hangOnSpring(g, c.k, 2 * std::sqrt(c.k * c.mass));
    step(150);
    const float sag = 10.0f - g.transform().position().y;
    const float expected = c.mass * 9.81f / c.k;
    EXPECT_NEAR(sag, expected, 0.05f * expected) << "m " << c.mass << " k " << c.k;
    EXPECT_NEAR(j.currentPosition().y, -expected, 0.05f * expected);
    world.scene().destroy(g);
    step();
  }
}

TEST_F(PhysicsTest, LimitedAxisStopsAtTheLimitAndItsSpringIsSoft) {
  GameObject& hard = makeBox("Hard", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, 10);
  ConfigurableJoint& jh = hangOnSpring(hard, 0, 0);
  jh.setYMotion(ConfigurableJointMotion::Limited);
  jh.setLinearLimit({0.1f, 0, 0});
  GameObject& soft = makeBox("Soft", {5, 10, 0}, {0.5f, 0.5f, 0.5f}, 10);
  ConfigurableJoint& js = hangOnSpring(soft, 0, 0);
  js.setYMotion(ConfigurableJointMotion::Limited);
  js.setLinearLimit({0.1f, 0, 0});
  js.setLinearLimitSpring({1000, 200});
  step(200);
  EXPECT_NEAR(10.0f - hard.transform().position().y, 0.1f, 0.005f);
  // Past the limit the spring carries the weight: 0.1 + m g / k.
  EXPECT_NEAR(10.0f - soft.transform().position().y, 0.1f + 10 * 9.81f / 1000, 0.005f);
}

TEST_F(PhysicsTest, WheelJointHoldsUnderThreeTimesTheChassisWeight) {
  makeGround();
  BikeSizes sizes;
  // No suspension, so that an offset read from the joints is give in their hold and not spring
  // travel.
  sizes.suspension = false;
  Bike b = makeBike(sizes);
  step(50);
  const float load = 3 * sizes.chassisMass * 9.81f;
  for (int i = 0; i < 100; ++i) {
    // Renewed before each step to keep the load on. With the chassis's own weight the joints carry
    // about four times M g, and the assertion stops at the first step where a wheel drifts 1 cm.
    b.body->addForce({0, -load, 0});
    step();
    for (ConfigurableJoint* j : {b.frontJoint, b.rearJoint}) ASSERT_LT(j->currentPosition().length(), 0.01f) << i;
  }
  EXPECT_GT(b.chassis->transform().position().y, sizes.wheelRadius + 0.3f);
}

TEST_F(PhysicsTest, BikeRigSagsOnItsSuspensionAndRolls) {
  makeGround();
  BikeSizes sizes;
  Bike b = makeBike(sizes);
  step(150);
  // Each wheel carries half the chassis: the wheel rises (M g / 2) / k toward the chassis.
  const float expected = sizes.chassisMass * 9.81f * 0.5f / sizes.spring;
  for (ConfigurableJoint* j : {b.frontJoint, b.rearJoint}) EXPECT_NEAR(j->currentPosition().y, expected, 0.05f * expected);
  EXPECT_NEAR(b.chassis->transform().up().y, 1.0f, 1e-3);
  // A push along +z rolls it; the wheels spin about their axles (local X).
  for (int i = 0; i < 100; ++i) {
    b.body->addForce({0, 0, 600});
    step();
  }
  EXPECT_GT(b.chassis->transform().position().z, 1.0f);
  EXPECT_GT(b.body->velocity().z, 1.0f);
  // Rolling without slip means w = v / r; four fifths of it allows some slip, and the absolute
  // value leaves the direction of spin open.
  EXPECT_GT(std::fabs(b.rearBody->angularVelocity().x), 0.8f * b.body->velocity().z / sizes.wheelRadius);
}

TEST_F(PhysicsTest, FastSpinningWheelStaysOnItsTurningAxle) {
  // A wheel spinning at 120 rad/s (37 m/s on a 0.31 m wheel) on an axle free about X, carried by
  // a frame that yaws at 2 rad/s: the joint has to turn the wheel's spin with the frame. Driven
  // by the frame (kinematic) or as two free bodies turning together, at the default substep and
  // at a coarse one (0.6 and 1.2 rad of spin per substep).
  struct Case {
    float substep;
    bool kinematicFrame;
    float maxAxisDeg;
  };
  for (Case c : {Case{0.005f, true, 0.3f}, Case{0.005f, false, 0.5f}, Case{0.01f, true, 1.0f},
                 Case{0.01f, false, 1.5f}}) {
    World w;
    PhysicsWorld& ph = PhysicsWorld::of(w);
    ph.setMaxSubstep(c.substep);
    ph.setGravity({0, 0, 0});
    GameObject& frame = w.scene().createObject("Frame");
    frame.transform().setPosition({0, 2, 0});
    frame.addComponent<BoxCollider>().setSize({0.3f, 0.5f, 1.6f});
    auto& fb = frame.addComponent<RigidBody>();
    fb.setMass(170);
    fb.setAngularDrag(0);
    fb.setMaxAngularVelocity(kInfinity);
    fb.setIsKinematic(c.kinematicFrame);
    GameObject& wheel = w.scene().createObject("Wheel");
    wheel.transform().setPosition({0, 2, 1});
    wheel.addComponent<SphereCollider>().setRadius(0.31f);
    auto& wb = wheel.addComponent<RigidBody>();
    wb.setMass(10);
    wb.setAngularDrag(0);
    wb.setMaxAngularVelocity(kInfinity);
    auto& j = wheel.addComponent<ConfigurableJoint>();
    j.setConnectedBody(&fb);
    for (auto m : {&ConfigurableJoint::setXMotion, &ConfigurableJoint::setYMotion, &ConfigurableJoint::setZMotion,
                   &ConfigurableJoint::setAngularYMotion, &ConfigurableJoint::setAngularZMotion})
      (j.*m)(ConfigurableJointMotion::Locked);
    j.setAngularXMotion(ConfigurableJointMotion::Free);
    w.scene().flushLifecycle();
    const float spin = 120, yawRate = 2;
    wb.setAngularVelocity({spin, yawRate, 0});
    if (!c.kinematicFrame) fb.setAngularVelocity({0, yawRate, 0});
    float worstAxis = 0, worstGap = 0;
    for (int i = 0; i < 100; ++i) {
      // The target is absolute and meant for the end of the step, hence i + 1: each step adds 0.04
      // rad, about 2.3 degrees, and the whole run about 229.
      if (c.kinematicFrame) fb.moveRotation(Quat::euler(0, yawRate * kRad2Deg * kDt * static_cast<float>(i + 1), 0));
      w.frame(kDt);
      const float cosAxis = Vec3::dot(wheel.transform().right(), frame.transform().right());
      // Rounding can lift the dot product of two unit axes just over 1, where acos gives NaN;
      // std::max would then keep the old worst value and hide it.
      worstAxis = std::max(worstAxis, std::acos(std::min(1.0f, cosAxis)) * kRad2Deg);
      worstGap = std::max(worstGap, j.currentPosition().length());
    }
    const std::string what = "substep " + std::to_string(c.substep) + (c.kinematicFrame ? " driven" : " free");
    EXPECT_LT(worstAxis, c.maxAxisDeg) << what;
    EXPECT_LT(worstGap, 0.005f) << what;
    // The axle turns the spin with it and takes none of it away.
    EXPECT_NEAR(Vec3::dot(wb.angularVelocity(), wheel.transform().right()), spin, 0.01f * spin) << what;
  }
}

TEST_F(PhysicsTest, AxleFreedFromItsLimitTurnsOn) {
  // An arm on a pivot about X, pushed against its limit, then freed: the old stop must go with it.
  GameObject& arm = makeBox("Arm", {0, 5, 0}, {0.1f, 0.1f, 1}, 2);
  arm.getComponent<RigidBody>()->setUseGravity(false);
  // The default cap of 7 rad/s would keep the arm from the 20 rad/s asked for at the end.
  arm.getComponent<RigidBody>()->setMaxAngularVelocity(kInfinity);
  auto& j = arm.addComponent<ConfigurableJoint>();
  for (auto m : {&ConfigurableJoint::setXMotion, &ConfigurableJoint::setYMotion, &ConfigurableJoint::setZMotion,
                 &ConfigurableJoint::setAngularYMotion, &ConfigurableJoint::setAngularZMotion})
    (j.*m)(ConfigurableJointMotion::Locked);
  j.setAngularXMotion(ConfigurableJointMotion::Limited);
  j.setLowAngularXLimit({-10, 0, 0});
  j.setHighAngularXLimit({10, 0, 0});
  // The torque drives the arm against the +10 degree stop and holds it there, so the joint is
  // freed while its limit is under load.
  for (int i = 0; i < 50; ++i) {
    arm.getComponent<RigidBody>()->addTorque({5, 0, 0});
    step();
  }
  EXPECT_NEAR(j.currentAngles().x * kRad2Deg, 10.0f, 1.0f);
  j.setAngularXMotion(ConfigurableJointMotion::Free);
  for (int i = 0; i < 50; ++i) {
    arm.getComponent<RigidBody>()->addTorque({5, 0, 0});
    step();
  }
  // 5 N m on about 0.17 kg m^2 for a second: some 30 rad/s, many turns.
  EXPECT_GT(arm.getComponent<RigidBody>()->angularVelocity().x, 20.0f);
  EXPECT_LT(j.currentPosition().length(), 0.01f);
}

TEST_F(PhysicsTest, ResettingTheAxisKeepsASteeredWheelSteered) {
  auto build = [&](float x) {
    GameObject& frame = makeBox("Frame", {x, 5, 0}, {0.4f, 0.4f, 1}, 50);
    frame.getComponent<RigidBody>()->setIsKinematic(true);
    GameObject& wheel = makeSphere("Wheel", {x, 5, 1}, 0.3f, 10);
    auto& j = wheel.addComponent<ConfigurableJoint>();
    j.setConnectedBody(frame.getComponent<RigidBody>());
    for (int i = 0; i < 3; ++i) {
      j.setXMotion(ConfigurableJointMotion::Locked);
      j.setYMotion(ConfigurableJointMotion::Locked);
      j.setZMotion(ConfigurableJointMotion::Locked);
    }
    j.setAngularXMotion(ConfigurableJointMotion::Free);
    j.setAngularYMotion(ConfigurableJointMotion::Locked);
    j.setAngularZMotion(ConfigurableJointMotion::Locked);
    return std::pair{&wheel, &j};
  };
  auto [steered, js] = build(0);
  auto [control, jc] = build(10);
  step(5);
  // Both wheels are turned 20 degrees; only one has its axis set again after the turn.
  const Quat steer = Quat::euler(0, 20, 0);
  for (int i = 0; i < 5; ++i) {
    steered->transform().setRotation(steer);
    // Setting the axis takes the wheel's present pose as the joint's new zero, so the locked Y now
    // holds 20 degrees. The control's joint keeps its first zero and turns its wheel back.
    js->setAxis({1, 0, 0});
    control->transform().setRotation(steer);
    step();
  }
  step(50);
  // Yaw of each wheel's forward axis in the frame (the frame does not turn).
  auto yaw = [](GameObject* w) {
    // A yaw of 20 degrees turns forward to (0.342, 0, 0.940), from which atan2 of x and z gives
    // the 20 back. A roll about the axle short of 90 degrees shortens both parts alike and does
    // not change the result.
    const Vec3 f = w->transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  };
  EXPECT_NEAR(yaw(steered), 20.0f, 1.0f);
  EXPECT_NEAR(yaw(control), 0.0f, 2.0f);
}

TEST_F(PhysicsTest, AngularDriveAndSlerpDrivePullTowardTheTargetRotation) {
  // The position is locked and gravity is off, so only the drive can turn the limb. Each mode
  // takes its strength from its own setter, so the drive that is set has to match the mode.
  auto hinge = [&](float x, RotationDriveMode mode) -> std::pair<GameObject*, ConfigurableJoint*> {
    GameObject& g = makeBox("Limb", {x, 5, 0}, {0.2f, 1, 0.2f}, 1);
    g.getComponent<RigidBody>()->setUseGravity(false);
    auto& j = g.addComponent<ConfigurableJoint>();
    j.setXMotion(ConfigurableJointMotion::Locked);
    j.setYMotion(ConfigurableJointMotion::Locked);
    j.setZMotion(ConfigurableJointMotion::Locked);
    j.setRotationDriveMode(mode);
    j.setTargetRotation(Quat::euler(30, 0, 0));
    if (mode == RotationDriveMode::Slerp)
      j.setSlerpDrive({200, 20, kInfinity});
    else
      j.setAngularXDrive({200, 20, kInfinity});
    return {&g, &j};
  };
  auto [a, ja] = hinge(0, RotationDriveMode::XAndYZ);
  auto [b, jb] = hinge(3, RotationDriveMode::Slerp);
  step(200);
  EXPECT_NEAR(ja->currentAngles().x * kRad2Deg, 30.0f, 1.0f);
  EXPECT_NEAR(Quat::angle(b->transform().rotation(), Quat::euler(30, 0, 0)), 0.0f, 1.0f);
  (void)a;
}

TEST_F(PhysicsTest, SlerpDriveStaysStableWithStiffSpringOnLightLimbs) {
  // Ragdoll-like settings: 1 kg limbs, a strong drive, a heavy damper and a force cap.
  GameObject* prev = &makeBox("Hips", {0, 5, 0}, {0.3f, 0.3f, 0.3f}, 1);
  prev->getComponent<RigidBody>()->setIsKinematic(true);
  std::vector<GameObject*> limbs;
  for (int i = 0; i < 6; ++i) {
    // Centres are 0.4 m apart and each anchor sits 0.2 m up, halfway to the limb above: the first
    // limb is at 4.6 and pivots at 4.8.
    GameObject& l = makeBox("Limb", {0, 4.6f - 0.4f * i, 0}, {0.1f, 0.35f, 0.1f}, 1);
    l.getComponent<RigidBody>()->setSolverIterations(4);
    // With the default cap of 7 rad/s a runaway drive could never reach the bound of 50 checked
    // below.
    l.getComponent<RigidBody>()->setMaxAngularVelocity(kInfinity);
    auto& j = l.addComponent<ConfigurableJoint>();
    j.setConnectedBody(prev->getComponent<RigidBody>());
    j.setAnchor({0, 0.2f, 0});
    j.setXMotion(ConfigurableJointMotion::Locked);
    j.setYMotion(ConfigurableJointMotion::Locked);
    j.setZMotion(ConfigurableJointMotion::Locked);
    j.setRotationDriveMode(RotationDriveMode::Slerp);
    // The limb's inertia across its length is (0.35^2 + 0.1^2) / 12 = 0.011 kg m^2, so at a
    // substep of 0.005 s the damper alone gives 100 * 0.005 / 0.011 = 45. Plain explicit damping
    // goes unstable above 2, so these values try the drive hard.
    j.setSlerpDrive({5000, 100, 2000});
    j.setTargetRotation(Quat::euler(20, 0, 0));
    j.setProjectionMode(JointProjectionMode::PositionAndRotation);
    j.setProjectionDistance(5);
    j.setProjectionAngle(5);
    limbs.push_back(&l);
    prev = &l;
  }
  for (int i = 0; i < 500; ++i) {
    step();
    for (GameObject* l : limbs) {
      ASSERT_TRUE(l->transform().position().isFinite());
      ASSERT_LT(l->getComponent<RigidBody>()->angularVelocity().length(), 50.0f) << "step " << i;
    }
  }
}

TEST_F(PhysicsTest, JointWaitsForItsBodiesAndFollowsThemInAndOut) {
  GameObject& anchor = makeBox("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, 1);
  anchor.getComponent<RigidBody>()->setIsKinematic(true);
  GameObject& hung = makeBox("Hung", {0, 4, 0}, {0.2f, 0.2f, 0.2f}, 1);
  auto& j = hung.addComponent<ConfigurableJoint>();
  j.setConnectedBody(anchor.getComponent<RigidBody>());
  for (auto m : {&ConfigurableJoint::setXMotion, &ConfigurableJoint::setYMotion, &ConfigurableJoint::setZMotion})
    (j.*m)(ConfigurableJointMotion::Locked);
  step(50);
  EXPECT_NEAR(hung.transform().position().y, 4.0f, 0.01f);
  // Without its connected body the joint holds nothing; back again, it holds where it is now.
  anchor.setActive(false);
  // 0.2 s of free fall is about 0.2 m, enough to pass 3.9 and tell a released body from a held
  // one.
  step(10);
  EXPECT_LT(hung.transform().position().y, 3.9f);
  const float y = hung.transform().position().y;
  anchor.setActive(true);
  // The joint comes back with the present offset as its zero, so the body stays at y, near 3.8,
  // and is not pulled up to 4.
  step(50);
  EXPECT_NEAR(hung.transform().position().y, y, 0.02f);
}

TEST_F(PhysicsTest, JointWithoutABodyWarnsOnce) {
  GameObject& g = world.scene().createObject("Lonely");
  g.addComponent<ConfigurableJoint>();
  step(3);
  EXPECT_EQ(warnings("has no RigidBody on its object"), 1);
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, TemplateCopyGetsItsOwnBodiesAndJoint) {
  // A two-limb template, kept inactive, copied twice.
  GameObject& tmpl = world.scene().createObject("Ragdoll");
  tmpl.setActive(false);
  tmpl.transform().setPosition({0, 5, 0});
  tmpl.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
  auto& hips = tmpl.addComponent<RigidBody>();
  hips.setIsKinematic(true);
  GameObject& leg = world.scene().createObject("Leg", &tmpl);
  leg.transform().setLocalPosition({0, -0.5f, 0});
  leg.addComponent<BoxCollider>().setSize({0.1f, 0.5f, 0.1f});
  leg.addComponent<RigidBody>();
  auto& j = leg.addComponent<ConfigurableJoint>();
  // Points at the template's own hips; a copy must have this reference moved to its own hips,
  // which the loop at the end checks.
  j.setConnectedBody(&hips);
  j.setXMotion(ConfigurableJointMotion::Locked);
  j.setYMotion(ConfigurableJointMotion::Locked);
  j.setZMotion(ConfigurableJointMotion::Locked);
  step();
  // Nothing under an inactive object enters the simulation, so later only the copies count: two
  // copies with two bodies each make 4.
  EXPECT_EQ(physics.bodyCount(), 0);

  GameObject& a = world.scene().instantiate(tmpl, Vec3{0, 5, 0}, Quat{});
  GameObject& b = world.scene().instantiate(tmpl, Vec3{3, 5, 0}, Quat{});
  a.setActive(true);
  b.setActive(true);
  step(100);
  EXPECT_EQ(physics.bodyCount(), 4);
  for (GameObject* copy : {&a, &b}) {
    Transform* l = copy->transform().find("Leg");
    ASSERT_NE(l, nullptr);
    auto* cj = l->gameObject().getComponent<ConfigurableJoint>();
    EXPECT_EQ(cj->connectedBody().get(), copy->getComponent<RigidBody>());
    // The leg hangs from its own hips, not the template's.
    EXPECT_NEAR(Vec3::distance(l->position(), copy->transform().position() + Vec3{0, -0.5f, 0}), 0, 0.02f);
  }
}

TEST_F(PhysicsTest, SwapBodiesAndWorldSpaceAxesKeepTheJointWorking) {
  GameObject& anchor = makeBox("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, 1);
  anchor.getComponent<RigidBody>()->setIsKinematic(true);
  GameObject& slider = makeBox("Slider", {0, 4, 0}, {0.2f, 0.2f, 0.2f}, 2);
  auto& j = slider.addComponent<ConfigurableJoint>();
  j.setConnectedBody(anchor.getComponent<RigidBody>());
  j.setConfiguredInWorldSpace(true);
  // Turned a quarter about Z, the slider's own Y points along world -X. Were the axis below read
  // in local space, the joint would slide sideways and lock the vertical, and there would be no
  // sag at all.
  slider.transform().setRotation(Quat::euler(0, 0, 90));
  // Along world Y only, with a drive: the sag follows m g / k whichever way the bodies are held.
  j.setAxis({0, 1, 0});
  j.setSecondaryAxis({1, 0, 0});
  j.setXMotion(ConfigurableJointMotion::Free);
  j.setYMotion(ConfigurableJointMotion::Locked);
  j.setZMotion(ConfigurableJointMotion::Locked);
  j.setAngularXMotion(ConfigurableJointMotion::Locked);
  j.setAngularYMotion(ConfigurableJointMotion::Locked);
  j.setAngularZMotion(ConfigurableJointMotion::Locked);
  j.setXDrive({4000, 200, kInfinity});
  step(100);
  // 19.62 N on 4000 N/m gives about 4.9 mm; the damper of 200 is just over the critical 179, so it
  // settles without swinging.
  const float sag = 2 * 9.81f / 4000;
  EXPECT_NEAR(4.0f - slider.transform().position().y, sag, 0.05f * sag);
  j.setSwapBodies(true);
  EXPECT_TRUE(j.swapBodies());
  step(100);
  // The swap takes the sagged pose as the joint's new zero, so the weight stretches the spring by
  // the same 4.9 mm again and the total is twice the sag.
  EXPECT_NEAR(4.0f - slider.transform().position().y, 2 * sag, 0.1f * sag);
  EXPECT_NEAR(slider.transform().position().x, 0, 1e-3);
}

}  // namespace physics_test
