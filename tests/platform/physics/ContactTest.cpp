/*
 * Checks the events that touching colliders send to components, and how layers, triggers and
 * materials change a contact. A recorder on an object counts its enters, stays and exits while the
 * test steps the world, and the test then compares the counts. Contact details are seen from the
 * receiver: the normal points toward it and the relative velocity is its own minus the other's.
 * Drop heights and step counts are matched so that the touch, or its end, falls within the steps
 * run.
 */
#include <cmath>

#include "platform/physics/PhysicsFixture.hpp"

namespace physics_test {

namespace {
// Counts the events its object receives.
struct Recorder : Component {
  int enters = 0, stays = 0, exits = 0;
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  // Held as a value, since the tests read it many steps after the call that delivered it.
  Collision lastEnter;
  Collider* lastTrigger = nullptr;
  void onContactEnter(const Collision& c) override {
    ++enters;
    lastEnter = c;
  }
  void onContactStay(const Collision&) override { ++stays; }
  void onContactExit(const Collision&) override { ++exits; }
  void onTriggerEnter(Collider& c) override {
    ++triggerEnters;
    lastTrigger = &c;
  }
  void onTriggerStay(Collider&) override { ++triggerStays; }
  void onTriggerExit(Collider&) override { ++triggerExits; }
};
}  // namespace

TEST_F(PhysicsTest, ImpactReportsEnterOnceWithTheFallSpeed) {
  GameObject& ground = makeGround();
  auto& groundRec = ground.addComponent<Recorder>();
  const float h = 2.0f;
  GameObject& box = makeBox("Box", {0, 0.5f + h, 0}, {1, 1, 1}, 3);
  auto& rec = box.addComponent<Recorder>();
  // Stops at the step that reports the touch. A fall of 2 m takes about 0.64 s, or 32 steps, so
  // 100 is only a bound for a drop that never lands.
  for (int i = 0; i < 100 && rec.enters == 0; ++i) step();
  ASSERT_EQ(rec.enters, 1);
  step(30);
  EXPECT_EQ(rec.enters, 1);
  EXPECT_EQ(groundRec.enters, 1);
  EXPECT_EQ(rec.exits, 0);
  // The step of the enter sends no stay, so the 30 steps after it give exactly 30. This also needs
  // the box to be still awake, as a sleeping pair sends none.
  EXPECT_EQ(rec.stays, 30);
  EXPECT_EQ(groundRec.stays, 30);
  // The impact speed of a drop from h: sqrt(2 g h).
  const float v = std::sqrt(2 * 9.81f * h);
  EXPECT_NEAR(rec.lastEnter.relativeVelocity.length(), v, 0.03f * v);
  EXPECT_LT(rec.lastEnter.relativeVelocity.y, 0);
  EXPECT_GT(groundRec.lastEnter.relativeVelocity.y, 0);
  EXPECT_EQ(rec.lastEnter.collider, ground.getComponent<BoxCollider>());
  EXPECT_EQ(rec.lastEnter.gameObject, &ground);
  EXPECT_EQ(rec.lastEnter.rigidbody, nullptr);
  EXPECT_EQ(groundRec.lastEnter.rigidbody, box.getComponent<RigidBody>());
  ASSERT_FALSE(rec.lastEnter.contacts.empty());
  for (const ContactPoint& p : rec.lastEnter.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3);  // from the ground toward the box
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_EQ(p.thisCollider, box.getComponent<BoxCollider>());
  }
  EXPECT_NEAR(groundRec.lastEnter.contacts.front().normal.y, -1.0f, 1e-3);
  // Stopping 3 kg at 6.26 m/s takes about 18.8 N s, of which the enter step must report at least
  // four fifths.
  EXPECT_GT(rec.lastEnter.impulse.y, 0.8f * 3 * v);

  // Lifted off: one exit for each side.
  box.transform().setPosition({0, 5, 0});
  step(2);
  EXPECT_EQ(rec.exits, 1);
  EXPECT_EQ(groundRec.exits, 1);
}

// Each step's events carry that step's points, seen from the receiving side, however often the
// tracker reuses its buffers: a box sliding to rest sends stays whose points all lie under it with
// the normal toward it, and the ground's copies point the other way.
TEST_F(PhysicsTest, EveryStayCarriesItsStepsPointsFromEachSide) {
  struct PointRecorder : Component {
    int stays = 0, staysWithPoints = 0, badPoints = 0;
    float sign = 1;
    // Must be set before the first step, or each point counts as bad.
    const Collider* self = nullptr;
    void onContactStay(const Collision& c) override {
      ++stays;
      if (!c.contacts.empty()) ++staysWithPoints;
      for (const ContactPoint& p : c.contacts)
        if (std::fabs(p.normal.y - sign) > 1e-3f || p.thisCollider != self || std::fabs(p.point.y) > 0.05f) ++badPoints;
    }
  };
  GameObject& ground = makeGround();
  auto& groundRec = ground.addComponent<PointRecorder>();
  groundRec.sign = -1;
  groundRec.self = ground.getComponent<BoxCollider>();
  // Starts 5 cm up and lands after about 0.1 s, so of the 40 steps some 34 are left for stays. The
  // lower bound of 30 keeps the equal counts below from passing with nothing recorded.
  GameObject& box = makeBox("Box", {0, 0.55f, 0}, {1, 1, 1}, 3);
  auto& rec = box.addComponent<PointRecorder>();
  rec.self = box.getComponent<BoxCollider>();
  box.getComponent<RigidBody>()->setVelocity({4, 0, 0});
  step(40);
  ASSERT_GT(rec.stays, 30);
  EXPECT_EQ(rec.staysWithPoints, rec.stays);
  EXPECT_EQ(groundRec.staysWithPoints, groundRec.stays);
  EXPECT_EQ(groundRec.stays, rec.stays);
  EXPECT_EQ(rec.badPoints, 0);
  EXPECT_EQ(groundRec.badPoints, 0);
}

// A body asleep on the ground sends no stay events (they would cost every resting prop a
// delivery each step), yet its pair goes on: no exit while it sleeps, stays again once woken,
// and one exit when it is lifted off.
TEST_F(PhysicsTest, RestingPairIsQuietWhileAsleepAndGoesOnWhenWoken) {
  GameObject& ground = makeGround();
  auto& groundRec = ground.addComponent<Recorder>();
  GameObject& box = makeBox("Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  auto& rec = box.addComponent<Recorder>();
  auto& body = *box.getComponent<RigidBody>();
  for (int i = 0; i < 500 && !body.isSleeping(); ++i) step();
  ASSERT_TRUE(body.isSleeping());
  const int stays = rec.stays;
  step(20);
  EXPECT_EQ(rec.stays, stays);
  EXPECT_EQ(groundRec.exits + rec.exits, 0);
  body.wakeUp();
  step(3);
  EXPECT_EQ(rec.stays, stays + 3);
  EXPECT_EQ(rec.enters, 1);
  EXPECT_EQ(groundRec.enters, 1);
  // Put to sleep again so that the lift below acts on a sleeping pair, which has to send its exit
  // all the same.
  body.sleep();
  step(5);
  box.transform().setPosition({0, 5, 0});
  step(2);
  EXPECT_EQ(rec.exits, 1);
  EXPECT_EQ(groundRec.exits, 1);
}

TEST_F(PhysicsTest, PairEndsOnceWhenASideGoesMidContact) {
  enum class End { Destroy, DisableCollider, Deactivate, DisableBody };
  for (End end : {End::Destroy, End::DisableCollider, End::Deactivate, End::DisableBody}) {
    // Ground, box and recorder are new in each round, so that the counts of one ending do not run
    // into the next.
    GameObject& ground = makeGround();
    auto& groundRec = ground.addComponent<Recorder>();
    GameObject& box = makeBox("Box", {0, 0.6f, 0}, {1, 1, 1}, 1);
    step(20);
    ASSERT_EQ(groundRec.enters, 1);
    switch (end) {
      case End::Destroy: world.scene().destroy(box); break;
      case End::DisableCollider: box.getComponent<BoxCollider>()->setEnabled(false); break;
      case End::Deactivate: box.setActive(false); break;
      case End::DisableBody: world.scene().destroy(*box.getComponent<RigidBody>()); break;
    }
    step(5);
    // Exactly one exit, and no new enter (a body-less collider is static: static pairs never touch).
    EXPECT_EQ(groundRec.exits, 1) << static_cast<int>(end);
    EXPECT_EQ(groundRec.enters, 1) << static_cast<int>(end);
    world.scene().destroy(ground);
    if (end != End::Destroy) world.scene().destroy(box);
    step();
  }
}

TEST_F(PhysicsTest, CompoundChildReportsItsOwnColliderToTheBodyObject) {
  makeGround();
  GameObject& root = makeBox("Root", {0, 3, 0}, {1, 0.2f, 1}, 2);
  auto& rootRec = root.addComponent<Recorder>();
  // The foot has no body of its own, so its sphere becomes part of the root's body. Its lowest
  // point is 1.25 m under the root's centre, so it lands first.
  GameObject& foot = world.scene().createObject("Foot", &root);
  foot.transform().setLocalPosition({0, -1, 0});
  auto& footCol = foot.addComponent<SphereCollider>();
  footCol.setRadius(0.25f);
  auto& footRec = foot.addComponent<Recorder>();
  step(100);
  EXPECT_EQ(footCol.attachedRigidbody(), root.getComponent<RigidBody>());
  EXPECT_EQ(footRec.enters, 1);
  EXPECT_GE(rootRec.enters, 1);
  ASSERT_FALSE(footRec.lastEnter.contacts.empty());
  EXPECT_EQ(footRec.lastEnter.contacts.front().thisCollider, &footCol);
  // Switching the child off drops the root onto its own box; switching it on again lifts it.
  foot.setActive(false);
  step(100);
  // With the foot gone the root lies on its own box, its centre half of the 0.2 m height above the
  // ground.
  EXPECT_NEAR(root.transform().position().y, 0.1f, 0.02f);
  EXPECT_EQ(footRec.exits, 0);  // an inactive object hears nothing
  foot.setActive(true);
  EXPECT_EQ(footCol.attachedRigidbody(), root.getComponent<RigidBody>());
}

TEST_F(PhysicsTest, TriggerOverlapEntersAndExitsOnceForBothSides) {
  GameObject& zone = makeBox("Zone", {0, 5, 0}, {2, 2, 2}, 0);
  zone.getComponent<BoxCollider>()->setIsTrigger(true);
  auto& zoneRec = zone.addComponent<Recorder>();
  GameObject& ball = makeSphere("Ball", {0, 8, 0}, 0.25f, 1);
  auto& ballRec = ball.addComponent<Recorder>();
  GameObject& other = makeSphere("Far", {10, 8, 0}, 0.25f, 1);
  auto& otherRec = other.addComponent<Recorder>();
  // In these 2 s the ball falls almost 20 m. It meets the zone, which spans y 4 to 6, at 6.25 and
  // leaves it at 3.75, some 17 steps later.
  step(100);
  EXPECT_EQ(zoneRec.triggerEnters, 1);
  EXPECT_EQ(zoneRec.triggerExits, 1);
  EXPECT_GT(zoneRec.triggerStays, 0);
  EXPECT_EQ(ballRec.triggerEnters, 1);
  EXPECT_EQ(ballRec.triggerExits, 1);
  EXPECT_EQ(ballRec.lastTrigger, zone.getComponent<BoxCollider>());
  EXPECT_EQ(zoneRec.lastTrigger, ball.getComponent<SphereCollider>());
  EXPECT_EQ(otherRec.triggerEnters, 0);
  // A trigger pushes nothing: the ball fell straight through.
  EXPECT_LT(ball.transform().position().y, 2.0f);
  EXPECT_EQ(zoneRec.enters + ballRec.enters, 0);
}

TEST_F(PhysicsTest, TriggerOnABodyFollowsIt) {
  GameObject& ground = makeGround();
  GameObject& cart = makeBox("Cart", {0, 0.5f, 0}, {1, 1, 1}, 1);
  GameObject& sensor = world.scene().createObject("Sensor", &cart);
  // Puts the sensor box at y -0.1 to 0.1, so that it dips into the ground. It also overlaps the
  // cart's own collider, yet one enter is expected: colliders of the same body are no pair.
  sensor.transform().setLocalPosition({0, -0.5f, 0});
  auto& s = sensor.addComponent<BoxCollider>();
  s.setSize({0.5f, 0.2f, 0.5f});
  s.setIsTrigger(true);
  auto& rec = sensor.addComponent<Recorder>();
  step(10);
  EXPECT_EQ(rec.triggerEnters, 1);
  EXPECT_EQ(rec.lastTrigger, ground.getComponent<BoxCollider>());
  cart.getComponent<RigidBody>()->addForce({0, 6, 0}, ForceMode::VelocityChange);
  // After 0.4 s, thrown up at 6 m/s, the cart is about 1.6 m higher; it must not be given time to
  // come down, which would bring a second enter.
  step(20);
  EXPECT_EQ(rec.triggerExits, 1);
}

TEST_F(PhysicsTest, IgnoredLayersDoNotTouch) {
  GameObject& ground = makeGround();
  ground.layer = 8;
  GameObject& ghost = makeBox("Ghost", {0, 1, 0}, {1, 1, 1}, 1);
  ghost.layer = 9;
  // The order of the layers does not matter, as the reversed query below shows, and passing false
  // lifts the rule again.
  physics.ignoreLayerCollision(8, 9);
  EXPECT_TRUE(physics.getIgnoreLayerCollision(9, 8));
  step(50);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  physics.ignoreLayerCollision(8, 9, false);
  EXPECT_FALSE(physics.getIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsTest, MaterialFrictionAndBounceTakeEffectAtOnce) {
  makeGround();
  auto ice = std::make_shared<PhysicsMaterial>();
  GameObject& puck = makeBox("Puck", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1);
  puck.getComponent<BoxCollider>()->material = ice;
  step(20);
  // Minimum lets the zero win over whatever friction the ground has. The material is changed
  // through the shared pointer after it was assigned and used, so the contact has to read it anew.
  ice->staticFriction = ice->dynamicFriction = 0;
  ice->frictionCombine = PhysicsMaterialCombine::Minimum;
  puck.getComponent<RigidBody>()->setVelocity({3, 0, 0});
  step(50);
  EXPECT_NEAR(puck.getComponent<RigidBody>()->velocity().x, 3.0f, 0.05f);
  ice->staticFriction = ice->dynamicFriction = 1;
  ice->frictionCombine = PhysicsMaterialCombine::Maximum;
  // With friction 1 the puck stops in 3 / 9.81 = 0.31 s, well within this second.
  step(50);
  EXPECT_NEAR(puck.getComponent<RigidBody>()->velocity().x, 0.0f, 0.01f);

  auto rubber = std::make_shared<PhysicsMaterial>();
  rubber->bounciness = 1;
  rubber->bounceCombine = PhysicsMaterialCombine::Maximum;
  GameObject& ball = makeSphere("Ball", {5, 2.25f, 0}, 0.25f, 1);
  ball.getComponent<SphereCollider>()->material = rubber;
  float peak = 0;
  bool bounced = false;
  for (int i = 0; i < 100; ++i) {
    step();
    const float vy = ball.getComponent<RigidBody>()->velocity().y;
    // Heights count only once the ball has moved upward; otherwise its start at 2.25 m would
    // already pass. A full bounce comes back near that height about 1.3 s in, within the 2 s of
    // the loop.
    if (vy > 0) bounced = true;
    if (bounced) peak = std::max(peak, ball.transform().position().y);
  }
  EXPECT_GT(peak, 1.8f);
}

}  // namespace physics_test
