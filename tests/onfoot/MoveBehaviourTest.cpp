/*
 * Drives a character on flat ground through the stick and buttons, or through hand-made contacts,
 * and checks the speed, jump, friction and turning that result. Input set before a frame is read
 * by the manager in that frame and acts on the body in a later step, so the tests run several
 * frames before they look. Jump, temporary lock and friction are checked together because a
 * running jump takes the lock and drops friction, and landing must undo both. Contacts passed
 * straight to the behaviour isolate its reaction to a normal from the physics engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "onfoot/OnFootFixture.hpp"
#include "platform/physics/Collision.hpp"

namespace onfoot_test {
namespace {

struct Move : OnFootWorld {
  Character c = makeCharacter(scene());
  VirtualAnalog& stick = makeStick("Horizontal", "Vertical");
  VirtualButton& sprint = makeButton("Sprint", {400, 0});
  VirtualButton& jump = makeButton("Jump", {400, -200});
  GameObject& ground = makeGround();
  // -1 means no finger is down yet; after the first hold() the same finger is kept for the rest of
  // the test.
  int finger = -1;

  Move() { frame(); }
  // The first call puts a finger down and later calls slide it, so the stick goes from one vector
  // to the next without being released in between.
  void hold(Vec2 v) {
    if (finger < 0)
      finger = holdStick(stick, v);
    else
      ui.move(finger, stickPoint(stick, v));
  }
  void tapJump() {
    pressButton(jump);
    frame();
    releaseButton(jump);
  }
  // Frames until the jump has taken off (the take-off step included).
  void frameUntilTakeOff(int limit = 10) {
    // The press is not acted on at once, so this polls the animator's "Jump" flag for up to
    // `limit` frames. A failed ASSERT here ends only this helper; the calling test carries on.
    for (int i = 0; i < limit && !c.manager->GetAnim()->GetBool("Jump"); ++i) frame();
    ASSERT_TRUE(c.manager->GetAnim()->GetBool("Jump"));
  }
  float friction() const { return c.capsule->material->dynamicFriction; }
  static platform::Collision contactWithNormal(Vec3 n) {
    platform::Collision col;
    col.contacts.push_back({{}, n});
    return col;
  }
};

TEST_F(Move, SpeedFollowsTheStickClampedAndSprint) {
  struct Case {
    Vec2 stick;
    float sensitivity;
    bool sprintHeld;
    float speed;
  };
  const float s2 = std::sqrt(2.0f);
  // Speed is the length of the stick vector after sensitivity, at most 1, and sprint doubles it:
  // (0.3, 0.4) gives 0.5, and a full push with sprint gives 2. Sprint alone gives 0 because there
  // is no push to double.
  const Case cases[] = {
      {{0.6f, 0.8f}, 1, false, 1.0f},
      {{0.3f, 0.4f}, 1, false, 0.5f},
      {{1 / s2, 1 / s2}, s2, false, 1.0f},  // (1, 1): clamped, not 1.41
      {{0, 1}, 1, true, 2.0f},
      {{0, 0}, 1, true, 0.0f},  // sprint held while standing
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.stick.x << "," << k.stick.y << " sprint " << k.sprintHeld);
    stick.sensitivity = k.sensitivity;
    hold(k.stick);
    if (k.sprintHeld) pressButton(sprint);
    frame(2);  // the manager reads the input in the frame, the step uses it in the next
    EXPECT_NEAR(c.move->speedValue(), k.speed, 1e-4f);
    // Released in every case, pressed or not, so sprint cannot carry over into the next one.
    releaseButton(sprint);
  }
}

TEST_F(Move, RunningJumpTakesOffAtTheHeightsVelocity) {
  hold({0, 1});
  frame(20);  // "Speed" well above 0.1
  tapJump();
  frame();
  EXPECT_TRUE(c.move->jumpPending());
  frameUntilTakeOff();
  // For a height of 1.5 m the take-off speed is sqrt(2 * 9.81 * 1.5) = 5.425 m/s; one step of
  // gravity removes 0.196, which leaves about 5.229.
  const float g = 9.81f, dt = 0.02f;
  // The velocity change is applied at the start of the step; gravity acts over the step.
  EXPECT_NEAR(c.body->velocity().y, std::sqrt(2 * g * 1.5f) - g * dt, 2e-3f);
  EXPECT_EQ(friction(), 0.0f);
  EXPECT_TRUE(c.manager->GetTempLockStatus());
  // Asked with its own code, the move behaviour is not locked out: the lock holds back the others,
  // not its owner.
  EXPECT_FALSE(c.manager->GetTempLockStatus(c.move->GetBehaviourCode()));
  // Airborne, the push drives the body forward along its own facing.
  const float before = c.body->velocity().z;
  frame(5);
  EXPECT_GT(c.body->velocity().z, before + 10.0f);
  // Landing gives the lock back and restores friction.
  c.body->setVelocity({0, c.body->velocity().y, 0});
  hold({0, 0});
  // A flight that starts at 5.4 m/s lasts about 1.1 s, or 55 frames, so 200 is a generous bound
  // that still ends the loop if the landing is never noticed.
  for (int i = 0; i < 200 && c.move->jumpPending(); ++i) frame();
  EXPECT_FALSE(c.move->jumpPending());
  EXPECT_FALSE(c.manager->GetAnim()->GetBool("Jump"));
  EXPECT_FALSE(c.manager->GetTempLockStatus());
  EXPECT_EQ(friction(), MoveBehaviourMobile::kNormalFriction);
}

TEST_F(Move, StandingJumpChangesNoVelocityButHoldsTheLock) {
  frame(5);
  tapJump();
  frameUntilTakeOff();
  // With no speed on the ground the jump still sets its flag and takes the lock, but the body gets
  // no upward push and friction is kept.
  EXPECT_NEAR(c.body->velocity().y, 0.0f, 0.05f);
  EXPECT_TRUE(c.manager->GetTempLockStatus());
  EXPECT_EQ(friction(), MoveBehaviourMobile::kNormalFriction);
}

TEST_F(Move, WallContactRemovesFrictionUntilItEnds) {
  frame(5);
  ASSERT_EQ(friction(), MoveBehaviourMobile::kNormalFriction);
  c.move->onContactStay(contactWithNormal({0, 1, 0}));
  EXPECT_EQ(friction(), MoveBehaviourMobile::kNormalFriction) << "a floor keeps friction";
  // A normal of (0, 0.1, -1) is almost level and so counts as a wall, while (0, 1, 0) points
  // straight up and counts as a floor.
  c.move->onContactStay(contactWithNormal({0, 0.1f, -1}));
  EXPECT_EQ(friction(), 0.0f);
  c.move->onContactStay(contactWithNormal({0, 1, 0}));
  EXPECT_EQ(friction(), 0.0f) << "until the contact ends";
  c.move->onContactExit({});
  EXPECT_EQ(friction(), MoveBehaviourMobile::kNormalFriction);
  EXPECT_FALSE(c.move->touching());

  // A real wall: the capsule pressed against it.
  makeBox("Parede", {0.3f + 0.25f - 0.01f, 1, 0}, {0.5f, 2, 4});
  // The near face of the box is at x = 0.54 - 0.25 = 0.29, so it overlaps the capsule of radius
  // 0.3 by 1 cm and the engine reports the contact by itself.
  frame(3);
  EXPECT_TRUE(c.move->touching());
  EXPECT_EQ(friction(), 0.0f);
}

TEST_F(Move, TouchingAWallInTheAirStopsThePush) {
  hold({0, 1});
  frame(20);
  tapJump();
  frameUntilTakeOff();
  const float z = c.body->velocity().z;
  for (int i = 0; i < 5; ++i) {
    // The contact is repeated before each frame to stand for a wall touched throughout. In the
    // same five frames a free running jump gains more than 10 m/s along z; here the speed may
    // change by 0.5 at most.
    c.move->onContactStay(contactWithNormal({0, 0, -1}));
    frame();
  }
  EXPECT_NEAR(c.body->velocity().z, z, 0.5f);
}

TEST_F(Move, LeavingTheGroundWithoutAJumpNeverThrowsUpward) {
  c.root->transform().setPosition({0, 3, 0});
  // The body is set moving upward at 3 m with no jump pending. One step must remove the rise of 4
  // m/s and leave the forward 2 m/s as it was.
  c.body->setVelocity({0, 4, 2});
  frame();
  EXPECT_LE(c.body->velocity().y, 0.0f);
  EXPECT_NEAR(c.body->velocity().z, 2.0f, 1e-3f);
}

TEST_F(Move, TheBodyTurnsTowardTheCameraRelativeInput) {
  c.camera->horizontalAimingSpeed = 0;  // the camera looks along +Z
  hold({1, 0});
  // Turning is gradual, so the test allows 3 s. Stick right, with the camera looking along +Z,
  // means world +X, which is a yaw of 90 degrees.
  frame(150);
  EXPECT_NEAR(c.root->transform().eulerAngles().y, 90.0f, 1.0f);
  EXPECT_NEAR(c.manager->GetLastDirection().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace onfoot_test
