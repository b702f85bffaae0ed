/*
 * Checks how the orbit camera turns from stick and finger input, limits its pitch, shortens its
 * distance in front of walls and eases its offsets and field of view. Input goes in through the
 * simulated screen and the results are read from the camera after a fixed number of 0.02 s frames,
 * so expected angles are rates multiplied by time. One camera serves all the cases of a test, so
 * its yaw, pitch and limits carry over; each case therefore compares differences or relies on the
 * order of its table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "onfoot/OnFootFixture.hpp"

namespace onfoot_test {
namespace {

struct Orbit : OnFootWorld {
  Character c = makeCharacter(scene());
  ThirdPersonOrbitCamBasicMobile& cam = *c.camera;
  VirtualAnalog& look = makeStick("Analog X", "Analog Y", "", {500, -200});
  VirtualAnalog& move = makeStick("Horizontal", "Vertical");
  Orbit() {
    // There is no ground here; a kinematic body stays put, so the pivot the camera follows does
    // not fall.
    c.body->setIsKinematic(true);
    frame();
  }
};

TEST_F(Orbit, FullStickForOneSecondTurnsAFullCircle) {
  holdStick(look, {1, 0});
  // 50 frames of 0.02 s make one second, or 7.2 degrees a frame. The yaw is not wrapped, so a full
  // circle reads 360 and not 0.
  frame(50);
  EXPECT_NEAR(cam.GetH(), 360.0f, 0.01f);
}

TEST_F(Orbit, AFreeFingerTurnsOnlyWithTouchscreenTurning) {
  struct Case {
    bool camTouchscreen;
    bool onStick;
    float yaw;
  };
  const Case cases[] = {{true, false, 60}, {false, false, 0}, {true, true, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.camTouchscreen << " " << k.onStick);
    cam.camTouchscreen = k.camTouchscreen;
    const float before = cam.GetH();
    const Vec2 start = k.onStick ? stickPoint(move, {0, 0}) : Vec2{900, 300};
    const int id = nextFinger++;
    ui.down(id, start);
    frame();
    ui.move(id, start + Vec2{100, 0});
    frame();
    EXPECT_NEAR(cam.GetH() - before, k.yaw, 1e-3f);
    ui.up(id, start + Vec2{100, 0});
    frame();
  }
}

TEST_F(Orbit, PitchStaysWithinItsLimits) {
  struct Case {
    float stickY, flyLimit, pitch;
  };
  // A flyLimit of 0 leaves the upper limit alone. The case that raises it to 60 comes last because
  // the new limit would stay in force for later ones. It also starts from -60, so the 2 s of stick
  // must cover 120 degrees.
  const Case cases[] = {{1, 0, 30}, {-1, 0, -60}, {1, 60, 60}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stickY);
    if (k.flyLimit > 0) cam.SetMaxVerticalAngle(k.flyLimit);
    const int f = holdStick(look, {0, k.stickY});
    frame(100);
    EXPECT_FLOAT_EQ(cam.GetV(), k.pitch);
    // The finger is lifted before the next case puts a new one on the same stick.
    ui.up(f, stickPoint(look, {0, k.stickY}));
    frame();
  }
}

TEST_F(Orbit, AWallBehindPullsTheCameraInByFifthsOfAMetre) {
  struct Case {
    float wallDistance;  // metres behind the pivot to the wall's face
    float maxOffset, minOffset;
  };
  // The sphere casts (radius 0.2) ignore what they overlap at their start, so a wall closer
  // than 0.4 m blocks every step down to the pivot.
  const Case cases[] = {{10.0f, 3.0f, 3.0f}, {1.0f, 0.8f, 0.6f}, {0.25f, 0.0f, 0.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.wallDistance);
    // The box is 0.2 m thick and its centre lies 0.1 m further back, so the face toward the pivot
    // is exactly wallDistance away.
    GameObject& wall = makeBox("Parede", {0, 1.7f, -k.wallDistance - 0.1f}, {6, 6, 0.2f});
    frame();
    const float len = cam.clearOffset().length();
    EXPECT_LE(len, k.maxOffset + 1e-4f);
    EXPECT_GE(len, k.minOffset - 1e-4f);
    // With the wall at 1 m, a sphere of radius 0.2 fits up to 0.8 m: (3.0 - 0.8) / 0.2 = 11 whole
    // steps.
    const float steps = (3.0f - len) / 0.2f;
    if (len > 0) {
      EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "shortened in 0.2 m steps";
    }
    // Each wall goes before the next is made; otherwise the nearest one so far would decide every
    // later case.
    scene().destroy(wall);
    frame();
  }
}

TEST_F(Orbit, ABlockedShoulderViewEasesBackToThePivot) {
  makeBox("Parede", {0, 1.7f, -0.6f}, {6, 6, 0.2f});
  // The near face of the wall is 0.5 m behind the pivot, so the 0.7 m asked for here cannot be
  // reached.
  cam.SetTargetOffsets({0.5f, 1.2f, 0}, {0, 0.4f, -0.7f});
  frame(100);
  EXPECT_NEAR(cam.currentPivotOffset().y, cam.pivotOffset.y, 1e-3f);
  EXPECT_NEAR(cam.currentCamOffset().length(), 0.0f, 1e-3f);
}

TEST_F(Orbit, FieldOfViewEasesTowardItsTarget) {
  auto* camera = c.cameraObject->getComponent<platform::Camera>();
  cam.SetFOV(100);
  frame(300);  // 2 % of the gap per frame of 0.02 s
  // Of a gap of 40 degrees, 300 frames leave 40 * 0.98^300, about 0.09, which is well within the
  // tolerance of 0.5.
  EXPECT_NEAR(camera->fieldOfView, 100.0f, 0.5f);
  cam.ResetFOV();
  frame(300);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.5f);
}

}  // namespace
}  // namespace onfoot_test
