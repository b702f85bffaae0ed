/*
 * Runs a world frame by frame and reads back where the chase camera stands and how it is turned.
 * The first tests follow a plain object and check heading, height, distance and a missing target.
 * The next ones build a bike, to check how the camera finds its target by itself and how stunt
 * mode follows a point at the box collider's centre. The last group places boxes near the line of
 * sight and checks how the camera is pulled in, raised and let out again. Tests that set no
 * distance or height rely on the camera's own values of 20 and 5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera_audio/MotoCamera.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/World.hpp"
#include "sim/MotoController.hpp"

using platform::GameObject;
using platform::Quat;
using platform::Vec3;
using TarvoScripts::MotoCamera;

namespace {

// A camera following a plain object (no bike in the scene, so the target stays as set).
struct ChaseCamera : ::testing::Test {
  platform::World world;
  GameObject* target = nullptr;
  GameObject* cameraObject = nullptr;
  MotoCamera* camera = nullptr;

  // No frame is run here, so each test can still place the target and the camera before the first
  // follow step.
  void SetUp() override {
    target = &world.scene().createObject("Target");
    cameraObject = &world.scene().createObject("Camera");
    camera = &cameraObject->addComponent<MotoCamera>();
    camera->target = target;
  }
  float yaw() const { return cameraObject->transform().eulerAngles().y; }
};

TEST_F(ChaseCamera, HeadingTakesTheShortWayRoundThroughNorth) {
  target->transform().setRotation(Quat::euler(0, 1, 0));
  cameraObject->transform().setPosition({0, 5, -20});
  cameraObject->transform().setRotation(Quat::euler(0, 359, 0));
  // From 359 to 1 degree is 2 degrees through north and 358 the other way. deltaAngle gives a
  // signed step across the wrap, so 359.5 to 0.5 counts as 1 and not as -359, and the sum shows
  // the direction as well as the amount.
  float travelled = 0;
  float previous = 359;
  for (int i = 0; i < 200; ++i) {
    world.frame(0.02f);
    float now = yaw();
    float step = platform::deltaAngle(previous, now);
    EXPECT_GE(step, -1e-3f) << "frame " << i;  // never turns the other way
    travelled += step;
    previous = now;
  }
  EXPECT_NEAR(travelled, 2.0f, 0.05f);
  EXPECT_NEAR(platform::deltaAngle(yaw(), 1.0f), 0.0f, 0.05f);
}

TEST_F(ChaseCamera, HeightClosesTheSameFractionEveryFrameWhateverTheFrameTime) {
  // heightDamping 2 with a 0.02 s physics step: 4 % of the gap per frame.
  for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
    SCOPED_TRACE(dt);
    // A world of its own for each frame time, so every case starts with the same gap of 10.
    platform::World w;
    auto& t = w.scene().createObject("Target");
    auto& c = w.scene().createObject("Camera");
    auto& cam = c.addComponent<MotoCamera>();
    cam.target = &t;
    w.time().fixedDeltaTime = 0.02f;
    c.transform().setPosition({0, 15, -20});  // 10 above the wanted height of 5
    float gap = 10;
    for (int i = 0; i < 3; ++i) {
      w.frame(dt);
      // The gap goes 10, 9.6, 9.216, 8.847 for all three frame times. A step scaled by the frame
      // time would fail here: at 0.1 s it would close 20 % and leave 8 after the first frame.
      gap *= 0.96f;
      EXPECT_NEAR(c.transform().position().y - 5.0f, gap, 1e-3f);
    }
  }
}

TEST_F(ChaseCamera, SettlesBehindAndAboveTheTargetAndLooksAtTheRaisedPoint) {
  camera->lookAtHeight = 1.5f;
  target->transform().setPosition({3, 2, 4});
  target->transform().setRotation(Quat::euler(0, 90, 0));  // facing +X
  // The camera starts above the target, already at the wanted height and heading. Facing +X, it
  // must end 20 back along X at -17, at height 2 + 5 = 7, looking at a point at height 2 + 1.5 =
  // 3.5.
  cameraObject->transform().setPosition({3, 7, 4});
  cameraObject->transform().setRotation(Quat::euler(0, 90, 0));
  for (int i = 0; i < 120; ++i) world.frame(0.02f);
  Vec3 p = cameraObject->transform().position();
  EXPECT_NEAR(p.x, 3 - 20, 1e-2f);
  EXPECT_NEAR(p.y, 2 + 5, 1e-2f);
  EXPECT_NEAR(p.z, 4, 1e-2f);
  Vec3 toLook = (Vec3{3, 3.5f, 4} - p).normalized();
  Vec3 f = cameraObject->transform().forward();
  EXPECT_NEAR(Vec3::dot(f, toLook), 1.0f, 1e-4f);
  EXPECT_NEAR(cameraObject->transform().right().y, 0.0f, 1e-4f);  // world up stays up
}

TEST_F(ChaseCamera, PitchAndRollOfTheTargetNeverTiltTheCamera) {
  cameraObject->transform().setPosition({0, 5, -20});
  // Settling first behind a level target means that a later difference can only come from the
  // tilt. The tilted rotation keeps heading 0, so the same position and rotation are expected.
  for (int i = 0; i < 60; ++i) world.frame(0.02f);
  Vec3 before = cameraObject->transform().position();
  Quat rotBefore = cameraObject->transform().rotation();
  target->transform().setRotation(Quat::euler(-35, 0, 25));  // a wheelie while leaning
  for (int i = 0; i < 60; ++i) world.frame(0.02f);
  EXPECT_NEAR(Vec3::distance(cameraObject->transform().position(), before), 0.0f, 1e-3f);
  EXPECT_NEAR(Quat::angle(cameraObject->transform().rotation(), rotBefore), 0.0f, 0.05f);
}

TEST_F(ChaseCamera, NoTargetLeavesTheCameraWhereItIs) {
  camera->target.reset();
  cameraObject->transform().setPosition({1, 2, 3});
  world.frame(0.02f);
  EXPECT_EQ(cameraObject->transform().position(), (Vec3{1, 2, 3}));
  camera->target = target;
  world.scene().destroy(*target);  // gone at the end of this frame; then it reads as empty
  world.frame(0.02f);
  // The target still existed during the frame above, so the camera may have moved. It is put back
  // before the frame that must leave it alone.
  cameraObject->transform().setPosition({1, 2, 3});
  world.frame(0.02f);
  EXPECT_EQ(cameraObject->transform().position(), (Vec3{1, 2, 3}));
}

// The bike's root: a MotoController and the box collider whose centre the stunt camera follows.
GameObject& makeLevelBike(platform::World& w, const Vec3& boxCentre) {
  auto& bike = w.scene().createObject("Bike");
  // The root is moved but not turned, so the box centre in world space is simply this position
  // plus boxCentre. The stunt test relies on that sum.
  bike.transform().setPosition({10, 1, 5});
  auto& box = bike.addComponent<platform::BoxCollider>();
  box.setCenter(boxCentre);
  bike.addComponent<TarvoScripts::MotoController>();
  return bike;
}

TEST(ChaseCameraStart, FindsABikeWhoseSimulationIsSwitchedOff) {
  // A parked or crashed bike has its MotoController disabled; a camera enabled then still
  // follows it.
  platform::World w;
  GameObject& bike = makeLevelBike(w, {});
  bike.getComponent<TarvoScripts::MotoController>()->setEnabled(false);
  auto& cam = w.scene().createObject("Camera").addComponent<MotoCamera>();
  w.frame(0.02f);
  EXPECT_EQ(cam.target.get(), &bike);
}

TEST(StuntCamera, FollowsTheBodyCentreAtTheSameHeightsAsTheNormalCamera) {
  const Vec3 centre{0.2f, 0.6f, 0.3f};
  Vec3 position[2];
  Quat rotation[2];
  // Builds the same scene twice, first with the normal camera and then with the stunt camera, and
  // keeps both settled poses for the comparison after the loop.
  for (int stunt = 0; stunt < 2; ++stunt) {
    platform::World w;
    GameObject& bike = makeLevelBike(w, centre);
    auto& cameraObject = w.scene().createObject("Camera");
    auto& cam = cameraObject.addComponent<MotoCamera>();
    cam.stuntCamera = stunt == 1;
    cam.lookAtHeight = 1.0f;
    w.frame(0.0f);  // first enable: the camera finds the active bike
    bike.getComponent<TarvoScripts::MotoController>()->setEnabled(false);  // hold the bike still
    for (int i = 0; i < 150; ++i) w.frame(0.02f);
    ASSERT_TRUE(cam.target);
    if (stunt) {
      EXPECT_EQ(cam.target->name, "Follow");
      EXPECT_EQ(cam.target->transform().parent(), &bike.transform());
      EXPECT_NEAR(Vec3::distance(cam.target->transform().position(), Vec3{10, 1, 5} + centre), 0.0f, 1e-5f);
      // The followed point sits 0.6 above the root, so both heights drop by 0.6: 5 becomes 4.4 and
      // 1 becomes 0.4. With the root at 1, the camera still stands at 1 + 0.6 + 4.4 = 6 and looks
      // at height 1 + 0.6 + 0.4 = 2, as in normal mode.
      EXPECT_NEAR(cam.height, 5.0f - centre.y, 1e-6f);
      EXPECT_NEAR(cam.lookAtHeight, 1.0f - centre.y, 1e-6f);
    } else {
      EXPECT_EQ(cam.target.get(), &bike);
    }
    position[stunt] = cameraObject.transform().position();
    rotation[stunt] = cameraObject.transform().rotation();
  }
  EXPECT_NEAR(position[1].y, position[0].y, 1e-3f);
  // The bike has heading 0, so the centre's x and z offsets appear unchanged as a shift of the
  // camera along the world axes.
  EXPECT_NEAR(position[1].x - position[0].x, centre.x, 1e-3f);
  EXPECT_NEAR(position[1].z - position[0].z, centre.z, 1e-3f);
  EXPECT_NEAR(Quat::angle(rotation[0], rotation[1]), 0.0f, 0.05f);  // same look-point height
}

// A bike-sized chase behind a target facing +Z, with a static wall across its line of sight.
struct ChaseCameraAndWall : ::testing::Test {
  // The initialisers below use the members above them, so the declaration order matters: world
  // comes first, and cameraObject before camera.
  platform::World world;
  platform::PhysicsWorld* physics = &platform::PhysicsWorld::of(world);
  GameObject* target = &world.scene().createObject("Target");
  GameObject* cameraObject = &world.scene().createObject("Camera");
  MotoCamera* camera = &cameraObject->addComponent<MotoCamera>();

  ChaseCameraAndWall() {
    camera->target = target;
    camera->distance = 5.5f;
    camera->height = 2.0f;
    camera->lookAtHeight = 0.9f;
    // This is already the wanted place for a target at the origin, 5.5 behind and 2 up, so an open
    // view needs no long approach.
    cameraObject->transform().setPosition({0, 2, -5.5f});
  }
  // A wall `thick` metres deep whose near face stands `behind` metres behind the target.
  GameObject& wall(float behind, float thick = 1.0f, bool body = false) {
    GameObject& w = world.scene().createObject("Wall");
    // For behind 3 and thick 1 the centre is at z -3.5, which puts the near face at -3 and the far
    // face at -4. The box is 6 high and centred at 3, so it reaches from the ground to 6.
    w.transform().setPosition({0, 3, -behind - thick * 0.5f});
    w.addComponent<platform::BoxCollider>().setSize({20, 6, thick});
    // A kinematic body is not moved by gravity, so the wall stays across the line of sight.
    if (body) w.addComponent<platform::RigidBody>().setIsKinematic(true);
    return w;
  }
  Vec3 at() const { return cameraObject->transform().position(); }
  Vec3 lookPoint() const { return target->transform().position() + Vec3{0, camera->lookAtHeight, 0}; }
  void run(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) world.frame(dt);
  }
};

TEST_F(ChaseCameraAndWall, AWallBehindPullsTheCameraInFrontOfItOnItsLineOfSight) {
  run(1.0f);
  // Taken before the wall exists, as the line on which the pulled-in camera must stay.
  const Vec3 openDir = (at() - lookPoint()).normalized();
  wall(3.0f);
  world.frame(1.0f / 60.0f);
  EXPECT_LT(at().z, -3.5f) << "no jump to the wall in one frame";
  EXPECT_GT(Vec3::distance(at(), lookPoint()), 3.0f);
  run(0.3f);
  // The camera should stop about kClearRadius in front of the face at z -3. It may be 0.02 nearer
  // to the wall than that, or up to 0.3 farther from it.
  EXPECT_GT(at().z, -3.0f + MotoCamera::kClearRadius - 0.02f) << "in front of the wall's face";
  EXPECT_LT(at().z, -3.0f + MotoCamera::kClearRadius + 0.3f);
  EXPECT_GT(Vec3::dot((at() - lookPoint()).normalized(), openDir), 0.999f) << "on the same line of sight";
  const Vec3 forward = cameraObject->transform().forward();
  EXPECT_GT(Vec3::dot(forward, (lookPoint() - at()).normalized()), 0.999f) << "still looking at the target";
}

TEST_F(ChaseCameraAndWall, TheCameraEasesBackOutWhenTheWallGoesAndThenFollowsAsBefore) {
  run(1.0f);
  const Vec3 open = at();
  GameObject& w = wall(3.0f);
  run(0.5f);
  world.scene().destroy(w);
  world.frame(1.0f / 60.0f);
  // The target is at the origin, so -z is the distance behind it. It was held at less than 3 by
  // the wall and has to be still short of 3.5 now, well inside the open 5.5.
  const float back = -at().z;
  EXPECT_LT(back, 3.5f) << "eased out, not snapped";
  float previous = back;
  for (int i = 0; i < 120; ++i) {
    world.frame(1.0f / 60.0f);
    EXPECT_GE(-at().z, previous - 1e-4f) << "frame " << i;
    previous = -at().z;
  }
  // After 2 seconds of easing the value must be exactly zero, not just small, so the pull-in
  // really ends and the camera follows as it did before the wall.
  EXPECT_EQ(camera->pulledIn(), 0.0f);
  EXPECT_NEAR(Vec3::distance(at(), open), 0.0f, 1e-3f);
}

TEST_F(ChaseCameraAndWall, OnlySolidStaticGeometryPullsItIn) {
  struct Case {
    const char* name;
    bool body;
    bool trigger;
    float behind;
  };
  // The first two stand where a static wall would pull the camera in, so only their kind can make
  // the difference. The third is of the right kind, but its near face at 6.5 is a metre behind the
  // camera at 5.5.
  const Case cases[] = {{"a body (bike, ragdoll, prop)", true, false, 3.0f},
                        {"a trigger", false, true, 3.0f},
                        {"static, beyond the camera", false, false, 6.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(1.0f);
    const Vec3 open = at();
    GameObject& w = wall(c.behind, 1.0f, c.body);
    if (c.trigger) w.getComponent<platform::BoxCollider>()->setIsTrigger(true);
    run(0.5f);
    EXPECT_EQ(camera->pulledIn(), 0.0f);
    EXPECT_NEAR(Vec3::distance(at(), open), 0.0f, 1e-4f);
    world.scene().destroy(w);
    // Destroyed objects go at the end of a frame, so one is run before the next case settles and
    // measures its open position.
    world.frame(1.0f / 60.0f);
  }
}

TEST_F(ChaseCameraAndWall, AWallAlongsideTheLineOfSightLeavesItWhereItIs) {
  // A rider thrown against a building's side, looking along it.
  GameObject& w = world.scene().createObject("Side wall");
  // The near face is at x 0.3 and the box runs from z -15 to 15, past both the target and the
  // camera. The line of sight at x 0 stays 0.3 beside it all the way, which must not count as
  // blocked.
  w.transform().setPosition({0.3f + 0.5f, 3, 0});
  w.addComponent<platform::BoxCollider>().setSize({1, 6, 30});
  run(1.0f);
  EXPECT_EQ(camera->pulledIn(), 0.0f);
  EXPECT_NEAR(at().z, -5.5f, 0.01f);
}

TEST_F(ChaseCameraAndWall, AWallAgainstTheTargetRaisesItOverTheRiderNotIntoTheWallOrHim) {
  // A thrown rider lying against a low wall: the line of sight is blocked at once.
  GameObject& low = wall(0.6f, 1.0f);
  // Replaces the placement made by wall(): the box now spans heights 0 to 1.2 and z -0.6 to -1.6.
  // The look point at 0.9 is below its top, so the view straight back is blocked after 0.6, too
  // close to the target for just pulling in.
  low.transform().setPosition({0, 0.6f, -1.1f});
  low.getComponent<platform::BoxCollider>()->setSize({20, 1.2f, 1});
  run(1.0f);
  platform::RaycastHit hit;
  const Vec3 back = at() - lookPoint();
  // The ray runs from the look point through the camera and kClearRadius beyond it. No hit means
  // that the wall is neither between the two nor right behind the camera.
  EXPECT_FALSE(physics->raycast(lookPoint(), back, hit, back.length() + MotoCamera::kClearRadius))
      << "a clear view, from outside the wall";
  EXPECT_GE(Vec3::distance(at(), lookPoint()), MotoCamera::kMinBoom - 0.01f) << "off the rider";
  EXPECT_GT(at().y, lookPoint().y + 1.0f) << "looking down over him";
  const Vec3 forward = cameraObject->transform().forward();
  EXPECT_GT(Vec3::dot(forward, (lookPoint() - at()).normalized()), 0.999f);
}

}  // namespace
