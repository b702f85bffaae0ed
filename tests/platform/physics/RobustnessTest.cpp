/*
 * Feeds the physics bad numbers, endless falls and long random rides, and checks that state stays
 * finite and that runs repeat exactly. The refusal tests write a bad value, read the old or
 * corrected one back, then step to see the world still works. The ride tests draw their forces
 * from a seeded generator, so a failure comes back at the same step. Identical runs are proved by
 * hashing the raw bits of poses and velocities from separately built worlds.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/physics/PhysicsFixture.hpp"

namespace physics_test {

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A small deterministic generator (the same numbers on every run).
struct Lcg {
  // The seed and the whole state. Equal seeds give equal sequences only if the calls also come in
  // the same order.
  uint64_t s;
  float next() {
    // Unsigned arithmetic wraps modulo 2^64 by definition, so overflow here is part of the
    // sequence.
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // Takes the top 24 bits, which a float holds exactly, and maps 0 to -1 and 0xFFFFFF to 1, both
    // ends included.
    return static_cast<float>((s >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
  }
  // Braces evaluate their entries left to right, so x, y and z take the draws in a fixed order.
  Vec3 vec(float scale) { return Vec3{next(), next(), next()} * scale; }
};

// Works on the bit pattern, not the value, so the smallest rounding difference changes the hash,
// and 0 and -0 count as different. The result depends on the order in which values are mixed in.
uint64_t mix(uint64_t h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 1099511628211ull;
}
uint64_t mix(uint64_t h, const Vec3& v) { return mix(mix(mix(h, v.x), v.y), v.z); }
uint64_t mix(uint64_t h, const Quat& q) { return mix(mix(mix(mix(h, q.x), q.y), q.z), q.w); }
}  // namespace

TEST_F(PhysicsTest, NonFiniteInputIsRefusedAndLeavesTheBodyAsItWas) {
  GameObject& box = makeBox("Box", {0, 5, 0}, {1, 1, 1}, 1);
  RigidBody& rb = *box.getComponent<RigidBody>();
  // Without gravity the velocity set below stays as it is, so any change must come from a bad
  // call.
  rb.setUseGravity(false);
  step();
  rb.setVelocity({1, 0, 0});
  rb.setAngularVelocity({0, 1, 0});
  const float inf = kInfinity;
  rb.addForce({kNaN, 0, 0});
  rb.addForce({0, inf, 0}, ForceMode::Impulse);
  rb.addTorque({0, kNaN, 0}, ForceMode::VelocityChange);
  rb.addForceAtPosition({1, 0, 0}, {kNaN, 0, 0});
  rb.addRelativeTorque({inf, 0, 0});
  rb.setVelocity({kNaN, 0, 0});
  rb.setAngularVelocity({0, -inf, 0});
  rb.setCenterOfMass({kNaN, 0, 0});
  rb.setMass(kNaN);
  // Finite but still refused. Both mass calls are counted by their own message, apart from the
  // non-finite ones.
  rb.setMass(-1);
  rb.movePosition({0, kNaN, 0});
  rb.moveRotation({kNaN, 0, 0, 1});
  EXPECT_EQ(rb.velocity(), (Vec3{1, 0, 0}));
  EXPECT_EQ(rb.angularVelocity(), (Vec3{0, 1, 0}));
  EXPECT_EQ(rb.mass(), 1.0f);
  // A non-finite pose written to the Transform does not reach the body, and the next step puts
  // the body's pose back on the Transform.
  box.transform().setPosition({kNaN, 0, 0});
  box.transform().setRotation({0, inf, 0, 1});
  EXPECT_TRUE(rb.position().isFinite());
  step();
  // One step at the untouched 1 m/s moves the body 0.02 m, which shows that the earlier pose and
  // velocity both survived.
  EXPECT_NEAR(box.transform().position().x, 0.02f, 1e-5);
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-5);
  EXPECT_TRUE(box.transform().rotation().isFinite());
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6);
  // Ten of the body calls above carry a NaN or an infinity. The lower bound leaves room for
  // messages about the two Transform writes.
  EXPECT_GE(warnings("refused a non-finite"), 10);
  EXPECT_EQ(warnings("refused mass"), 2);
}

TEST_F(PhysicsTest, BadShapeAndSettingValuesAreRefused) {
  GameObject& g = makeSphere("Ball", {0, 5, 0}, 0.5f, 1);
  auto& s = *g.getComponent<SphereCollider>();
  s.setRadius(-1);
  s.setRadius(kNaN);
  EXPECT_EQ(s.radius(), 0.5f);
  auto& b = g.addComponent<BoxCollider>();
  b.setSize({-2, 1, 1});
  // A negative size is not refused but turned positive.
  EXPECT_EQ(b.size(), (Vec3{2, 1, 1}));
  RigidBody& rb = *g.getComponent<RigidBody>();
  rb.setDrag(-1);
  rb.setSolverIterations(0);
  rb.setMaxAngularVelocity(0);
  EXPECT_EQ(rb.drag(), 0.0f);
  EXPECT_EQ(rb.solverIterations(), 6);
  EXPECT_EQ(rb.maxAngularVelocity(), 7.0f);
  auto& j = g.addComponent<ConfigurableJoint>();
  // A zero vector has no direction to use as an axis, so the joint keeps (1, 0, 0).
  j.setAxis({0, 0, 0});
  j.setYDrive({-5, 0, kInfinity});
  j.setLinearLimit({-1, 0, 0});
  EXPECT_EQ(j.axis(), (Vec3{1, 0, 0}));
  EXPECT_EQ(j.yDrive().positionSpring, 0.0f);
  EXPECT_EQ(j.linearLimit().limit, 0.0f);
  physics.setMaxSubstep(0);
  physics.setGravity({kNaN, 0, 0});
  // Layer masks have 32 bits, so 40 names no layer.
  physics.ignoreLayerCollision(40, 1);
  EXPECT_EQ(physics.maxSubstep(), 0.005f);
  EXPECT_EQ(physics.gravity(), (Vec3{0, -9.81f, 0}));
  step(5);
  EXPECT_TRUE(g.transform().position().isFinite());
}

TEST_F(PhysicsTest, BodyFallingForeverIsReportedOnceAndTakenOut) {
  physics.setWorldBounds({{0, 0, 0}, {100, 100, 100}});
  GameObject& box = makeBox("Faller", {0, 50, 0}, {1, 1, 1}, 1);
  GameObject& other = makeBox("Other", {10, 50, 0}, {1, 1, 1}, 1);
  other.getComponent<RigidBody>()->setUseGravity(false);
  // Falling the 150 m from y = 50 to -100 takes about 5.5 s, or 277 steps. If the body were not
  // taken out, 300 steps would carry it to about -126, below the -110 checked further down.
  step(300);
  RigidBody& rb = *box.getComponent<RigidBody>();
  EXPECT_TRUE(rb.isOutOfWorld());
  EXPECT_FALSE(other.getComponent<RigidBody>()->isOutOfWorld());
  EXPECT_EQ(warnings("'Faller' left the physics world's bounds"), 1);
  EXPECT_EQ(physics.bodyCount(), 1);
  const float y = box.transform().position().y;
  EXPECT_LT(y, -100.0f);
  EXPECT_GT(y, -110.0f);
  step(10);
  // Compared exactly, because a body that is taken out must not move at all.
  EXPECT_EQ(box.transform().position().y, y);
  // Put back inside, it is simulated again.
  box.transform().setPosition({0, 10, 0});
  // Cleared by the Transform write itself, before any step runs.
  EXPECT_FALSE(rb.isOutOfWorld());
  step();
  EXPECT_LT(box.transform().position().y, 10.0f);
}

TEST_F(PhysicsTest, SubstepsFollowTheLongestSubstepSetting) {
  EXPECT_EQ(physics.substepsFor(0.02f), 4);
  // 0.021 / 0.005 = 4.2 is rounded up, so no substep exceeds the limit. A frame shorter than the
  // limit still gets one.
  EXPECT_EQ(physics.substepsFor(0.021f), 5);
  EXPECT_EQ(physics.substepsFor(0.001f), 1);
  physics.setMaxSubstep(0.02f);
  EXPECT_EQ(physics.substepsFor(0.02f), 1);
}

// Builds the same scene and inputs and returns a hash of every pose after the run.
static uint64_t rideHash(int steps) {
  // A world of its own per call, so nothing carries over from one run to the next.
  World w;
  PhysicsWorld& physics = PhysicsWorld::of(w);
  (void)physics;
  GameObject& ground = w.scene().createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().setSize({200, 1, 200});
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 20; ++i) {
    GameObject& g = w.scene().createObject("Crate");
    // Stacks four layers of five using integer division: i = 7 gives x = 2 * 1.1 - 2 = 0.2 and y =
    // 0.5 + 1.05 = 1.55. The small gaps let the crates drop and touch, which brings contacts into
    // the hash.
    g.transform().setPosition({(i % 5) * 1.1f - 2, 0.5f + (i / 5) * 1.05f, 6});
    g.addComponent<BoxCollider>().setSize({1, 1, 1});
    bodies.push_back(&g.addComponent<RigidBody>());
  }
  GameObject& chassis = w.scene().createObject("Bike");
  chassis.transform().setPosition({0, 0.7f, 0});
  chassis.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 1.6f});
  auto& rb = chassis.addComponent<RigidBody>();
  rb.setMass(150);
  for (float z : {-0.7f, 0.7f}) {
    GameObject& wheel = w.scene().createObject("Wheel");
    wheel.transform().setPosition({0, 0.33f, z});
    wheel.addComponent<SphereCollider>().setRadius(0.33f);
    wheel.addComponent<RigidBody>().setMass(12);
    auto& j = wheel.addComponent<ConfigurableJoint>();
    j.setConnectedBody(&rb);
    j.setXMotion(ConfigurableJointMotion::Locked);
    j.setZMotion(ConfigurableJointMotion::Locked);
    j.setYMotion(ConfigurableJointMotion::Limited);
    j.setLinearLimit({0.1f, 0, 0});
    j.setLinearLimitSpring({10000, 500});
    j.setYDrive({30000, 1500, kInfinity});
    j.setAngularYMotion(ConfigurableJointMotion::Locked);
    j.setAngularZMotion(ConfigurableJointMotion::Locked);
    bodies.push_back(wheel.getComponent<RigidBody>());
  }
  bodies.push_back(&rb);
  Lcg rng{42};
  for (int s = 0; s < steps; ++s) {
    // Pushes between 400 and 1200 N along z, toward the crates at z = 6, with up to 400 N either
    // way on the other axes.
    rb.addForce(Vec3{0, 0, 800} + rng.vec(400));
    rb.addTorque(rng.vec(50));
    w.frame(0.02f);
  }
  uint64_t h = 1469598103934665603ull;
  for (RigidBody* b : bodies) {
    h = mix(h, b->transform().position());
    h = mix(h, b->transform().rotation());
    h = mix(h, b->velocity());
  }
  return h;
}

TEST_F(PhysicsTest, SameSceneAndInputsGiveBitIdenticalRuns) {
  const uint64_t a = rideHash(400);
  const uint64_t b = rideHash(400);
  EXPECT_EQ(a, b);
  // The hash sees the run: a shorter run differs.
  EXPECT_NE(a, rideHash(399));
}

TEST_F(PhysicsTest, BikeRigSurvivesTenMinutesOfRandomForces) {
  makeGround(0, {2000, 1, 2000});
  Bike b = makeBike();
  // The game holds the roll by turning the chassis toward level every step; so does this test.
  b.body->setConstraints(RigidbodyConstraints::None);
  Lcg rng{7};
  const int steps = 10 * 60 * 50;
  float maxSeparation = 0;
  // Throttle of 300 to 1500 N alternates every 250 steps (5 s) with a braking force that grows
  // with speed, which keeps the bike from gaining speed without end.
  for (int s = 0; s < steps; ++s) {
    // Throttle, braking and shoves of up to about the bike's weight; torques that rock it.
    if ((s / 250) % 2 == 0)
      b.body->addForce(b.chassis->transform().forward() * (900 + 600 * rng.next()));
    else
      b.body->addForce(-b.body->velocity() * 150);
    b.body->addForce(rng.vec(1500));
    b.body->addTorque(rng.vec(300));
    b.rearBody->addTorque(b.chassis->transform().right() * (150 * rng.next()));
    Transform& t = b.chassis->transform();
    // Built from the current forward direction, so levelling takes out roll but keeps heading and
    // pitch.
    const Quat level = Quat::lookRotation(t.forward(), Vec3::up());
    t.setRotation(Quat::rotateTowards(t.rotation(), level, 2.0f));
    step();
    const Vec3 p = b.chassis->transform().position();
    // Checked in every step, so the test stops at the first bad one and names it.
    ASSERT_TRUE(p.isFinite()) << "step " << s;
    ASSERT_LT(b.body->velocity().length(), 60.0f) << "step " << s;
    ASSERT_LT(b.body->angularVelocity().length(), 60.0f) << "step " << s;
    for (ConfigurableJoint* j : {b.frontJoint, b.rearJoint}) {
      const Vec3 c = j->currentPosition();
      // Only the locked axes count as the joint coming apart. Y is left out because it is the
      // suspension's normal travel.
      maxSeparation = std::max(maxSeparation, std::sqrt(c.x * c.x + c.z * c.z));
    }
  }
  EXPECT_LT(maxSeparation, 0.05f);
  // Half the height of the chassis box: a centre this low would mean the box lies on the ground.
  EXPECT_GT(b.chassis->transform().position().y, 0.2f);
  EXPECT_FALSE(b.body->isOutOfWorld());
}

}  // namespace physics_test
