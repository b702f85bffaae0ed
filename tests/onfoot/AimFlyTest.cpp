/*
 * Puts a character with aiming and flying added into a small world, works its on-screen buttons
 * and stick, and checks how the two behaviours share control. State is read from the behaviour
 * manager, the animator, the physics body, the capsule and the camera. Time passes only through
 * frames of 0.02 s, so the delays in aiming are tested by counting frames.
 */
#include <gtest/gtest.h>

#include "onfoot/AimBehaviourBasicMobile.hpp"
#include "onfoot/FlyBehaviourMobile.hpp"
#include "onfoot/OnFootFixture.hpp"

namespace onfoot_test {
namespace {

struct AimFly : OnFootWorld {
  // Members are initialised in this order, and the behaviours below are added to the character's
  // root, so it must stay above them.
  Character c = makeCharacter(scene());
  AimBehaviourBasicMobile& aim = c.root->addComponent<AimBehaviourBasicMobile>();
  FlyBehaviourMobile& fly = c.root->addComponent<FlyBehaviourMobile>();
  VirtualAnalog& stick = makeStick("Horizontal", "Vertical");
  VirtualButton& aimButton = makeButton("Aim", {400, 0});
  VirtualButton& shoulder = makeButton("Aim Shoulder", {400, 150});
  VirtualButton& flyButton = makeButton("Fly", {250, 150});
  VirtualButton& jump = makeButton("Jump", {400, -200});
  VirtualButton& sprint = makeButton("Sprint", {250, -200});
  GameObject& ground = makeGround();

  AimFly() { frame(); }
  // Takes two frames, one with the button down and one after its release, so both edges are seen.
  void tap(VirtualButton& b) {
    pressButton(b);
    frame();
    releaseButton(b);
    frame();
  }
  // Adding a half rounds to the nearest frame. Without it, a quotient just under 3 for 0.06 s
  // would be cut to 2.
  void seconds(float s) { frame(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST_F(AimFly, HeldAimTurnsOnThenOverridesThenLetsGo) {
  pressButton(aimButton);
  frame();
  EXPECT_FALSE(aim.isAiming());
  // Four frames, 0.08 s, since the press: aiming is on but has not yet taken control. By ten
  // frames, 0.2 s, it must override.
  seconds(0.06f);
  EXPECT_TRUE(aim.isAiming());
  EXPECT_FALSE(c.manager->IsOverriding(&aim));
  seconds(0.12f);
  EXPECT_TRUE(c.manager->IsOverriding(&aim));
  EXPECT_TRUE(c.manager->GetAnim()->GetBool("Aim"));
  EXPECT_EQ(c.manager->GetAnim()->GetFloat("Speed"), 0.0f);
  // While aiming: no sprint, no jump, no flight.
  const int f = holdStick(stick, {0, 1});
  pressButton(sprint);
  frame(2);
  EXPECT_FALSE(c.manager->IsSprinting());
  tap(jump);
  EXPECT_FALSE(c.move->jumpPending());
  tap(flyButton);
  EXPECT_FALSE(fly.isFlying());
  releaseButton(sprint);
  ui.up(f, stickPoint(stick, {0, 1}));
  // The camera settles on the shoulder.
  seconds(1.0f);
  EXPECT_LT(c.camera->GetCurrentPivotMagnitude(aim.aimPivotOffset), 0.05f);

  releaseButton(aimButton);
  frame();
  EXPECT_FALSE(aim.isAiming());
  // Letting go is delayed as well: the override still holds 0.22 s after the release and must be
  // gone by 0.42 s.
  seconds(0.2f);
  EXPECT_TRUE(c.manager->IsOverriding(&aim));
  seconds(0.2f);
  EXPECT_FALSE(c.manager->IsOverriding(&aim));
  EXPECT_EQ(c.camera->pitchLimit(), 30.0f);
}

TEST_F(AimFly, AimDuringAJumpEndsWithoutEffect) {
  tap(jump);
  frame(2);
  // The jump has to hold the lock here, or the aim would simply start and the test would prove
  // nothing.
  ASSERT_TRUE(c.manager->GetTempLockStatus());
  pressButton(aimButton);
  frame();
  releaseButton(aimButton);
  // Waits well past the delay of a normal aim, so a late start would be noticed.
  seconds(0.3f);
  EXPECT_FALSE(aim.isAiming());
  EXPECT_FALSE(c.manager->IsOverriding());
}

TEST_F(AimFly, ShoulderSwapsAndANewAimStartsOnTheRight) {
  pressButton(aimButton);
  seconds(0.3f);
  ASSERT_TRUE(aim.isAiming());
  EXPECT_GT(aim.aimPivotOffset.x, 0);
  tap(shoulder);
  EXPECT_LT(aim.aimPivotOffset.x, 0);
  EXPECT_GT(aim.aimCamOffset.x, -1e-6f);  // -0 for the default's 0
  tap(shoulder);
  EXPECT_GT(aim.aimPivotOffset.x, 0);
  // Leaves the camera on the left shoulder, so that the start on the right below is a real reset.
  tap(shoulder);
  releaseButton(aimButton);
  seconds(0.5f);
  ASSERT_FALSE(c.manager->IsOverriding());
  pressButton(aimButton);
  seconds(0.1f);
  EXPECT_TRUE(aim.isAiming());
  EXPECT_GT(aim.aimPivotOffset.x, 0);
}

TEST_F(AimFly, FlyDuringAJumpTakesTheLockAndGravity) {
  const int f = holdStick(stick, {0, 1});
  seconds(0.4f);
  tap(jump);
  frame(2);
  ASSERT_TRUE(c.manager->GetTempLockStatus());
  // Flying may interrupt a jump, so the lock must be released with it; left held, it would keep
  // the jump in control.
  tap(flyButton);
  EXPECT_TRUE(fly.isFlying());
  EXPECT_FALSE(c.manager->GetTempLockStatus());
  EXPECT_FALSE(c.body->useGravity());
  EXPECT_TRUE(c.manager->IsCurrentBehaviour(fly.GetBehaviourCode()));
  EXPECT_TRUE(c.manager->GetAnim()->GetBool("Fly"));
  // Moving lays the capsule along the flight; hovering stands it up and raises the pitch limit.
  frame(2);
  // Direction 2 is the capsule's z axis, lying forward, and 1 is y, upright.
  EXPECT_EQ(c.capsule->direction(), 2);
  EXPECT_EQ(c.camera->pitchLimit(), 60.0f);
  // A small tilt, not a full release: near the centre of the stick still counts as hovering.
  ui.move(f, stickPoint(stick, {0.05f, 0.05f}));
  frame(2);
  EXPECT_EQ(c.capsule->direction(), 1);
  ui.move(f, stickPoint(stick, {0, 1}));
  frame(2);
  // Toggling back: gravity, upright capsule, default offsets; the pitch limit stays raised.
  tap(flyButton);
  EXPECT_FALSE(fly.isFlying());
  EXPECT_TRUE(c.body->useGravity());
  EXPECT_EQ(c.capsule->direction(), 1);
  EXPECT_TRUE(c.manager->IsCurrentBehaviour(c.move->GetBehaviourCode()));
  EXPECT_EQ(c.camera->pitchLimit(), 60.0f);
}

TEST_F(AimFly, FlightPushesAlongTheCameraWithSprint) {
  c.body->setDrag(4.0f);  // terminal speed = push / drag
  tap(flyButton);
  holdStick(stick, {0, 1});
  // With a drag of 4, speed settles with a time constant of about 0.25 s, so three seconds are
  // ample. A push of 400 gives about 100, and sprinting doubles it.
  seconds(3);
  const float cruise = c.body->velocity().length();
  EXPECT_NEAR(cruise, 400.0f / 4.0f, 5.0f);
  pressButton(sprint);
  seconds(3);
  EXPECT_NEAR(c.body->velocity().length(), 2 * cruise, 10.0f);
}

TEST_F(AimFly, AimingWhileFlyingStandsTheCapsuleUp) {
  holdStick(stick, {0, 1});
  tap(flyButton);
  frame(3);
  // Makes sure the capsule is lying down first, so the upright result is due to the aim.
  ASSERT_EQ(c.capsule->direction(), 2);
  pressButton(aimButton);
  seconds(0.3f);
  EXPECT_TRUE(c.manager->IsOverriding(&aim));
  EXPECT_EQ(c.capsule->direction(), 1);
}

}  // namespace
}  // namespace onfoot_test
