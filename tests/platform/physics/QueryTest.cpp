/*
 * Checks what rays, sphere casts, overlaps and bounds report for shapes of known size, and how
 * meshes, sleep and joints behave once bodies move. A test builds its objects, then calls settle()
 * to query a still scene or step() to let it move, because new components join the simulation only
 * when the scene's lifecycle runs. Expected numbers come from the geometry, so moving or resizing
 * an object means working them out again. Refused values are recognised by counting text in the
 * log memory, which the fixture clears before each test.
 */
#include <cmath>

#include "platform/physics/PhysicsFixture.hpp"

namespace physics_test {

TEST_F(PhysicsTest, RayDistancesToAKnownBox) {
  // A 2 m cube centred at (0, 0, 5): faces at z = 4 and 6, x = +-1, y = +-1.
  GameObject& box = makeBox("Box", {0, 0, 5}, {2, 2, 2}, 0);
  // Without this the box is not yet simulated and the rays would have nothing to meet.
  settle();
  struct Case {
    Vec3 origin, dir;
    float maxDistance;
    bool hits;
    float distance;
    Vec3 normal;
  };
  // Makes (s, 0, s) a unit vector. From (-3, 0, 3) the ray needs 2 m in x to reach the face at x =
  // -1, so it travels 2 / s = 2 * sqrt(2) and arrives at z = 5, inside the face. It passes z = 4
  // earlier, but at x = -2, beside the box.
  const float s = 1.0f / std::sqrt(2.0f);
  // Cases that miss leave distance and normal as fillers, because the loop goes on to the next
  // case before reading them. The zero direction counts as a plain miss, not an error.
  for (const Case& c : {
           Case{{0, 0, 0}, {0, 0, 1}, kInfinity, true, 4, {0, 0, -1}},
           Case{{0, 0, 0}, {0, 0, 10}, kInfinity, true, 4, {0, 0, -1}},  // direction need not be unit
           Case{{0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
           Case{{0, 0, 0}, {0, 0, 1}, 4.1f, true, 4, {0, 0, -1}},
           Case{{0, 5, 5}, {0, -1, 0}, kInfinity, true, 4, {0, 1, 0}},
           Case{{-3, 0, 3}, {s, 0, s}, kInfinity, true, 2 * std::sqrt(2.0f), {-1, 0, 0}},
           Case{{0, 0, 0}, {0, 0, -1}, kInfinity, false, 0, {}},
           Case{{0, 3, 0}, {0, 0, 1}, kInfinity, false, 0, {}},
           Case{{0, 0, 0}, {0, 0, 0}, kInfinity, false, 0, {}},
           Case{{0.3f, 0.2f, 0}, {0, 0, 1}, kInfinity, true, 4, {0, 0, -1}},
           Case{{0, 0, 100}, {0, 0, -1}, kInfinity, true, 94, {0, 0, 1}},
       }) {
    RaycastHit hit;
    const bool got = physics.raycast(c.origin, c.dir, hit, c.maxDistance);
    ASSERT_EQ(got, c.hits) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    if (!got) continue;
    // Exact to float precision (Bullet's own convex ray test stops millimetres short).
    EXPECT_NEAR(hit.distance, c.distance, 2e-6f * std::max(1.0f, c.distance));
    // The direction is normalised because distances are in metres, not in multiples of dir: the
    // (0, 0, 10) case must report 4, not 0.4.
    EXPECT_NEAR(Vec3::distance(hit.point, c.origin + c.dir.normalized() * c.distance), 0, 1e-5);
    EXPECT_NEAR(Vec3::distance(hit.normal, c.normal), 0, 1e-3);
    EXPECT_EQ(hit.gameObject, &box);
    EXPECT_EQ(hit.collider, box.getComponent<BoxCollider>());
    // The box was made with mass 0, so it has no RigidBody to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
}

TEST_F(PhysicsTest, RayDistancesToSpheresCapsulesAndTurnedBoxesAreExact) {
  makeSphere("Ball", {0, 0, 10}, 1.5f, 0);
  GameObject& cap = world.scene().createObject("Capsule");
  cap.transform().setPosition({5, 0, 0});
  auto& c = cap.addComponent<CapsuleCollider>();
  c.setRadius(0.5f);
  c.setHeight(4);  // ends 1.5 m from the centre along Y, then a 0.5 m half ball
  GameObject& turned = makeBox("Turned", {-5, 0, 0}, {2, 2, 2}, 0);
  // Turned before settle(), so the shape enters the simulation already rotated and points an edge
  // at -z, sqrt(2) from its centre.
  turned.transform().setRotation(Quat::euler(0, 45, 0));
  settle();
  struct Case {
    Vec3 origin, dir;
    float distance;
  };
  const float r2 = std::sqrt(2.0f);
  // A ray off the centre line meets a ball half a chord before its centre. At y = 1 the ball gives
  // 10 - sqrt(2.25 - 1), about 8.88. At y = 1.8 the ray passes 0.3 above the centre of the
  // capsule's upper half ball, so it stops at 3 - sqrt(0.25 - 0.09) = 2.6. Straight down, the
  // capsule's top is at 1.5 + 0.5 = 2.
  for (const Case& k : {Case{{0, 0, 0}, {0, 0, 1}, 8.5f}, Case{{0, 1, 0}, {0, 0, 1}, 10 - std::sqrt(1.5f * 1.5f - 1)},
                        Case{{5, 10, 0}, {0, -1, 0}, 10 - 2}, Case{{5, 0, -3}, {0, 0, 1}, 2.5f},
                        Case{{5, 1.8f, -3}, {0, 0, 1}, 3 - std::sqrt(0.25f - 0.09f)},
                        Case{{-5, 0, -5}, {0, 0, 1}, 5 - r2}}) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(k.origin, k.dir, hit)) << k.origin.x << "," << k.origin.y;
    EXPECT_NEAR(hit.distance, k.distance, 3e-6f * k.distance) << k.origin.x << "," << k.origin.y;
  }
}

TEST_F(PhysicsTest, RaySkipsTheIgnoreRaycastLayerAndHonoursMasks) {
  GameObject& nearBox = makeBox("Near", {0, 0, 3}, {1, 1, 1}, 0);
  nearBox.layer = PhysicsWorld::kIgnoreRaycastLayer;
  GameObject& farBox = makeBox("Far", {0, 0, 8}, {1, 1, 1}, 0);
  farBox.layer = 5;
  settle();
  RaycastHit hit;
  // With no mask given, the near box is skipped although it stands in front. The far box's face is
  // at 8 - 0.5 = 7.5.
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, &farBox);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
  // An explicit mask replaces the default one, so the ignored layer can still be asked for by its
  // bit.
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1u << PhysicsWorld::kIgnoreRaycastLayer));
  EXPECT_EQ(hit.gameObject, &nearBox);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1u << 7));
  // Both boxes are expected here, the nearer one first.
  auto all = physics.raycastAll({0, 0, 0}, {0, 0, 1}, kInfinity, PhysicsWorld::kAllLayers);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject, &nearBox);
  EXPECT_EQ(all[1].gameObject, &farBox);
}

TEST_F(PhysicsTest, RayTriggersFollowTheGlobalSettingAndStartingInsideIsNoHit) {
  GameObject& zone = makeBox("Zone", {0, 0, 3}, {1, 1, 1}, 0);
  zone.getComponent<BoxCollider>()->setIsTrigger(true);
  GameObject& wall = makeBox("Wall", {0, 0, 8}, {1, 1, 1}, 0);
  settle();
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, &zone);
  // Applies to the next query at once, with no settle() or step() in between.
  physics.setQueriesHitTriggers(false);
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, &wall);
  // From inside the wall the ray leaves it: nothing is hit.
  EXPECT_FALSE(physics.raycast({0, 0, 8}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, RayHitsABodyOnItsChildCollider) {
  GameObject& root = makeBox("Root", {0, 0, 5}, {1, 1, 1}, 2);
  root.getComponent<RigidBody>()->setUseGravity(false);
  GameObject& arm = world.scene().createObject("Arm", &root);
  // Puts the ball at (0, 2, 5) in the world. The root box reaches up only to y = 0.5, so a ray at
  // y = 2 can meet nothing but the arm.
  arm.transform().setLocalPosition({0, 2, 0});
  arm.addComponent<SphereCollider>().setRadius(0.5f);
  settle();
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 2, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
  // The hit names the object that owns the collider, while rigidbody names the parent's body that
  // the collider belongs to.
  EXPECT_EQ(hit.gameObject, &arm);
  EXPECT_EQ(hit.rigidbody, root.getComponent<RigidBody>());
  // The layer is read from the collider's own object: hiding the arm leaves the root box of the
  // same body visible to rays.
  arm.layer = PhysicsWorld::kIgnoreRaycastLayer;
  EXPECT_FALSE(physics.raycast({0, 2, 0}, {0, 0, 1}, hit));
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, &root);
}

TEST_F(PhysicsTest, SphereCastAndOverlap) {
  makeGround();
  GameObject& pole = makeBox("Pole", {0, 1, 5}, {1, 2, 1}, 0);
  settle();
  RaycastHit hit;
  // A 0.5 m sphere moving along +z from the origin touches the pole's face at z = 4.5 after 4 m.
  ASSERT_TRUE(physics.sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
  EXPECT_EQ(hit.gameObject, &pole);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
  // The reach limit applies to the distance the sphere's centre travels, so 3.9 falls short of the
  // 4 m needed.
  EXPECT_FALSE(physics.sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 3.9f));
  // Down onto the ground from above: the ground the sphere starts in is not hit.
  ASSERT_TRUE(physics.sphereCast({2, 3, 0}, 0.5f, {0, -1, 0}, hit, 5));
  EXPECT_NEAR(hit.distance, 2.5f, 0.01f);
  // At y = 0.2 a 0.5 m sphere already cuts into the ground, and that starting overlap must not be
  // reported.
  EXPECT_FALSE(physics.sphereCast({2, 0.2f, 0}, 0.5f, {0, -1, 0}, hit, 0.1f));

  // The pole's face is 0.5 m from the centre, within 0.6, while the ground is 1 m below and out of
  // reach. Lowering the centre to y = 0.4 further down brings in both.
  auto around = physics.overlapSphere({0, 1, 4}, 0.6f);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0], pole.getComponent<BoxCollider>());
  // Leaves out layer 0, where the pole sits because the test gave it no other layer.
  EXPECT_EQ(physics.overlapSphere({0, 1, 4}, 0.6f, ~(1u << 0)).size(), 0u);
  EXPECT_EQ(physics.overlapSphere({0, 0.4f, 4}, 0.6f).size(), 2u);
  EXPECT_TRUE(physics.overlapSphere({0, 10, 0}, 1).empty());
}

TEST_F(PhysicsTest, CapsuleAxisSwitchRebuildsTheShapeAtOnce) {
  makeGround();
  GameObject& g = world.scene().createObject("Capsule");
  g.transform().setPosition({0, 1.5f, 0});
  auto& cap = g.addComponent<CapsuleCollider>();
  cap.setRadius(0.5f);
  cap.setHeight(3);
  auto& rb = g.addComponent<RigidBody>();
  // Keeps the capsule from toppling, so a change in its height can come only from the new axis.
  rb.setConstraints(RigidbodyConstraints::FreezeRotation);
  step(50);
  EXPECT_NEAR(g.transform().position().y, 1.5f, 0.01f);
  EXPECT_NEAR(cap.bounds().extents.y, 1.5f, 1e-4);
  EXPECT_NEAR(cap.bounds().extents.x, 0.5f, 1e-4);
  // Taken while the long axis is Y. After the switch to Z, the moment about Z must equal this old
  // moment about Y.
  const Vec3 upright = rb.inertiaTensor();
  // The checks up to the next step() run without advancing the simulation, so bounds, ray shape
  // and inertia must all be renewed inside this call. The ray meets the lying capsule's end at z =
  // -1.5, 3.5 m from its origin.
  cap.setDirection(2);
  EXPECT_NEAR(cap.bounds().extents.z, 1.5f, 1e-4);
  EXPECT_NEAR(cap.bounds().extents.y, 0.5f, 1e-4);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 1.5f, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5);
  EXPECT_NEAR(rb.inertiaTensor().z, upright.y, 1e-4);
  // Lying down, the capsule is held up by its radius alone and drops from 1.5 to 0.5.
  step(100);
  EXPECT_NEAR(g.transform().position().y, 0.5f, 0.01f);
  cap.setDirection(5);
  EXPECT_EQ(cap.direction(), 2);
  EXPECT_EQ(warnings("refused direction 5"), 1);
}

TEST_F(PhysicsTest, BoundsFollowTheTransformAndScale) {
  GameObject& g = makeBox("Box", {1, 2, 3}, {2, 1, 1}, 0);
  auto& b = *g.getComponent<BoxCollider>();
  b.setCenter({0, 0.5f, 0});
  // Read before settle(): bounds() must work from the Transform even when the collider is not
  // simulated yet.
  auto bb = b.bounds();
  EXPECT_NEAR(Vec3::distance(bb.center, {1, 2.5f, 3}), 0, 1e-5);
  EXPECT_NEAR(Vec3::distance(bb.extents, {1, 0.5f, 0.5f}), 0, 1e-5);
  g.transform().setRotation(Quat::euler(0, 90, 0));
  g.transform().setLocalScale({2, 2, 2});
  // Scale 2 makes the box 4 x 2 x 2, and the quarter turn lays its long side along z, hence
  // extents (1, 1, 2). The centre offset is scaled as well: 2 + 0.5 * 2 = 3.
  bb = b.bounds();
  EXPECT_NEAR(Vec3::distance(bb.center, {1, 3, 3}), 0, 1e-4);
  EXPECT_NEAR(Vec3::distance(bb.extents, {1, 1, 2}), 0, 1e-4);
  settle();
  // The simulated shape follows the scale too.
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({1, 3, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3);
}

TEST_F(PhysicsTest, MeshColliderIsStaticGroundAndRefusesBadMeshes) {
  GameObject& g = world.scene().createObject("Road");
  auto& mesh = g.addComponent<MeshCollider>();
  // A 20 m square of two triangles at y = 0, wound either way (both faces collide).
  mesh.setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  // x = z puts the ball right on the diagonal that the two triangles share, so it also lands on a
  // seam.
  GameObject& ball = makeSphere("Ball", {0.5f, 2, 0.5f}, 0.3f, 1);
  step(100);
  EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.01f);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({3, 5, -2}, Vec3::down(), hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3);
  EXPECT_EQ(hit.collider, &mesh);

  // The first call fails on its index count, the second on an index beyond its vertices. A refused
  // mesh must leave the earlier one whole, which the six indices and the last ray confirm.
  mesh.setMesh({{0, 0, 0}}, {0, 0});
  mesh.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  EXPECT_EQ(warnings("not whole triangles"), 1);
  EXPECT_EQ(warnings("past its 3 vertices"), 1);
  EXPECT_EQ(mesh.indices().size(), 6u);
  ASSERT_TRUE(physics.raycast({3, 5, -2}, Vec3::down(), hit));
}

TEST_F(PhysicsTest, BallRollsSmoothlyAcrossTheSeamsOfAMesh) {
  // A flat 40 m road of 1 m quads: every seam is an inner edge the ball must not trip on.
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  const int n = 40;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) v.push_back({static_cast<float>(x - n / 2), 0, static_cast<float>(z - n / 2)});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Rows hold n + 1 = 41 vertices, so c lies one row further in z than a. The quad at x = 0, z
      // = 1 has a = 41, b = 42, c = 82 and d = 83.
      const uint32_t a = static_cast<uint32_t>(z * (n + 1) + x), b = a + 1, c = a + n + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  GameObject& road = world.scene().createObject("Road");
  road.addComponent<MeshCollider>().setMesh(v, idx);
  GameObject& ball = makeSphere("Ball", {-15, 0.3f, -15.3f}, 0.3f, 1);
  RigidBody& rb = *ball.getComponent<RigidBody>();
  // The spin set below is about 26 rad/s, above the default limit of 7, which would turn the
  // rolling into sliding.
  rb.setMaxAngularVelocity(kInfinity);
  step(10);
  // Rolling, not sliding: w = (vz, 0, -vx) / r.
  rb.setVelocity({6, 0, 5});
  rb.setAngularVelocity(Vec3{5, 0, -6} / 0.3f);
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    step();
    // Sampled after every step, because a short hop on a seam would be gone from the final height.
    worst = std::max(worst, std::fabs(rb.velocity().y));
  }
  EXPECT_GT(ball.transform().position().x, 0.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.01f);
  EXPECT_LT(worst, 0.15f);
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, BoxesRestingOnAMeshFallAsleep) {
  // Small light boxes like the track's cones and the city's bins: they rock on the mesh's
  // corners by a few hundredths of a radian per second, which must not keep them awake.
  GameObject& g = world.scene().createObject("Road");
  g.addComponent<MeshCollider>().setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  struct Case {
    Vec3 size;
    float mass;
  };
  const Case cases[] = {{{0.36f, 0.7f, 0.36f}, 1.5f}, {{0.56f, 1.0f, 0.56f}, 12}, {{2, 1, 0.4f}, 15}, {{1, 1, 1}, 1}};
  std::vector<RigidBody*> boxes;
  float x = -6;
  for (const Case& c : cases) {
    // Half the height as y puts the underside exactly on the mesh, so no box starts with a drop.
    boxes.push_back(makeBox("Box", {x, c.size.y * 0.5f, 0}, c.size, c.mass).getComponent<RigidBody>());
    x += 4;
  }
  step(200);
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_TRUE(boxes[i]->isSleeping()) << "box " << i;
  // Asleep where it stood, not sunk or shifted.
  EXPECT_NEAR(boxes[0]->transform().position().y, 0.35f, 0.01f);
  EXPECT_NEAR(boxes[0]->transform().position().x, -6, 0.01f);
}

TEST_F(PhysicsTest, ChangingAJointWakesItsSleepingBody) {
  makeGround();
  GameObject& anchor = makeBox("Anchor", {0, 2, 0}, {0.2f, 0.2f, 0.2f}, 0);
  (void)anchor;
  GameObject& box = makeBox("Box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1);
  RigidBody& rb = *box.getComponent<RigidBody>();
  auto& j = box.addComponent<ConfigurableJoint>();
  // With all three linear axes free the joint holds nothing, and the box can come to rest on the
  // ground by itself.
  j.setXMotion(ConfigurableJointMotion::Free);
  j.setYMotion(ConfigurableJointMotion::Free);
  j.setZMotion(ConfigurableJointMotion::Free);
  step(200);
  ASSERT_TRUE(rb.isSleeping());
  j.setYMotion(ConfigurableJointMotion::Locked);
  // Checked before any step, so the setter itself must wake the body. A sleeping body would
  // otherwise not respond to the changed joint.
  EXPECT_FALSE(rb.isSleeping());
  step(200);
  ASSERT_TRUE(rb.isSleeping());
  j.setXDrive({100, 10, kInfinity});
  j.setTargetPosition({1, 0, 0});
  EXPECT_FALSE(rb.isSleeping());
  step(100);
  // Compares the size of the shift only, so the test does not depend on which way the joint counts
  // a positive target.
  EXPECT_GT(std::fabs(box.transform().position().x), 0.5f);
}

}  // namespace physics_test
