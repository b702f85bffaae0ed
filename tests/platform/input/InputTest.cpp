/*
 * Feeds keys, gamepad values and fingers straight into Input through its inject calls, without
 * SDL, and checks what the getters say frame by frame. An injected change shows only after the
 * next world frame, which also ends the one-frame edges and touch phases of the frame before, so
 * the number of frame calls between two checks is part of what is tested. Bad names and values
 * must leave a message in the in-memory log and a neutral answer, never a pressed key or a touch.
 */
#include <gtest/gtest.h>

#include "platform/input/InputFixture.hpp"
#include "platform/core/Log.hpp"

namespace platform::test {
namespace {

TEST(InputKeys, WentDownAndWentUpLastExactlyOneFrame) {
  // Names in any letter case reach the same key; the back key is Escape.
  struct Case {
    const char* injected;
    const char* queried;
  };
  const Case cases[] = {{"Up", "Up"},       {"left shift", "Left Shift"}, {"R", "r"},
                        {"AC Back", "Escape"}, {"Return", "RETURN"},      {"Space", "space"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.injected);
    // A new world for each case, so a key left over from the case before cannot make this one
    // pass.
    InputWorld w;
    w.input.injectKey(c.injected, true);
    w.frame();
    EXPECT_TRUE(w.input.getKey(c.queried));
    EXPECT_TRUE(w.input.getKeyDown(c.queried));
    EXPECT_FALSE(w.input.getKeyUp(c.queried));
    w.frame();
    EXPECT_TRUE(w.input.getKey(c.queried));
    EXPECT_FALSE(w.input.getKeyDown(c.queried));
    w.input.injectKey(c.injected, false);
    w.frame();
    EXPECT_FALSE(w.input.getKey(c.queried));
    EXPECT_TRUE(w.input.getKeyUp(c.queried));
    w.frame();
    EXPECT_FALSE(w.input.getKeyUp(c.queried));
  }
}

// Edges are gathered over the whole frame while getKey gives the state at its end, so a quick
// press is not lost even though the key already reads as released.
TEST(InputKeys, PressAndReleaseBetweenFramesShowsBothEdges) {
  InputWorld w;
  w.input.injectKey("H", true);
  w.input.injectKey("H", false);
  w.frame();
  EXPECT_TRUE(w.input.getKeyDown("H"));
  EXPECT_TRUE(w.input.getKeyUp("H"));
  EXPECT_FALSE(w.input.getKey("H"));
}

TEST(InputKeys, UnknownNamesAreLoggedOnceAndReadAsReleased) {
  InputWorld w;
  // Emptied first, so the count below covers only this test's messages.
  log::memory().clear();
  EXPECT_FALSE(w.input.getKey("NoSuchKey"));
  EXPECT_FALSE(w.input.getKeyDown("NoSuchKey"));
  // Both queries above hit the same unknown name, yet it is logged once: a query made in each
  // frame must not flood the log.
  EXPECT_EQ(log::memory().count("unknown key name \"NoSuchKey\""), 1);
  // Injecting an unknown name has its own message and is dropped, so anyKey stays false after the
  // frame.
  w.input.injectKey("NoSuchKey", true);
  EXPECT_TRUE(log::memory().contains("\"NoSuchKey\" is not a key name"));
  w.frame();
  EXPECT_FALSE(w.input.anyKey());
}

TEST(InputKeys, F1AndF12CallTheirHooksOncePerPress) {
  InputWorld w;
  int overlay = 0, shots = 0;
  w.input.hooks.toggleDevOverlay = [&] { ++overlay; };
  w.input.hooks.screenshot = [&] { ++shots; };
  w.input.injectKey("F1", true);
  w.frame();
  // F1 is still held in this second frame; a hook tied to the held state instead of the press
  // would make overlay 2.
  w.frame();
  w.input.injectKey("F1", false);
  w.input.injectKey("F12", true);
  w.frame();
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(shots, 1);
}

TEST(InputAxes, KeysAreSmoothedWithSensitivityAndGravityAndSnapThroughZero) {
  // dt 0.1 s: each frame moves the smoothed value by 3 * 0.1 = 0.3.
  struct Step {
    const char* press;    // key going down before the frame (or nullptr)
    const char* release;  // key going up before the frame (or nullptr)
    float raw, smoothed;
  };
  const Step steps[] = {
      {"Right", nullptr, 1, 0.3f}, {nullptr, nullptr, 1, 0.6f}, {nullptr, nullptr, 1, 0.9f},
      {nullptr, nullptr, 1, 1.0f},  // clamped at the target
      {nullptr, "Right", 0, 0.7f},  // gravity back toward 0
      {"A", nullptr, -1, -0.3f},    // reversed: jumps to 0 first
      {"D", nullptr, 0, -0.0f},     // both directions cancel: gravity
      {nullptr, "A", 1, 0.3f},
  };
  // One world for the whole table: each row starts from the smoothed value the row before left, so
  // rows cannot be reordered or removed on their own. For example, "A" is pressed at 0.7, which
  // drops to 0 and then moves by 0.3 to -0.3.
  InputWorld w;
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].press) w.input.injectKey(steps[i].press, true);
    if (steps[i].release) w.input.injectKey(steps[i].release, false);
    w.frame(0.1f);
    EXPECT_FLOAT_EQ(w.input.getAxisRaw("Horizontal"), steps[i].raw);
    EXPECT_NEAR(w.input.getAxis("Horizontal"), steps[i].smoothed, 1e-5f);
    EXPECT_EQ(w.input.getAxisRaw("Vertical"), 0.0f);
  }
}

TEST(InputAxes, SmoothingUsesUnscaledFrameTime) {
  InputWorld w;
  // With game time stopped, scaled time would leave the axis at 0. The full 0.1 s still counts,
  // giving 3 * 0.1 = 0.3.
  w.world.time().timeScale = 0;
  w.input.injectKey("W", true);
  w.frame(0.1f);
  EXPECT_NEAR(w.input.getAxis("Vertical"), 0.3f, 1e-5f);
}

TEST(InputAxes, GamepadStickPastItsDeadZoneFeedsTheAxes) {
  struct Case {
    float leftx, lefty;
    float horizontal, vertical;
  };
  // Dead zone 0.19, the rest rescaled to 0..1; stick down (+lefty) is Vertical -1.
  const Case cases[] = {{0.1f, -0.15f, 0, 0}, {0.595f, 0, 0.5f, 0}, {-1, 1, -1, -1}, {0, -0.595f, 0, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftx);
    InputWorld w;
    w.input.injectGamepadAxis("leftx", c.leftx);
    w.input.injectGamepadAxis("lefty", c.lefty);
    w.frame();
    EXPECT_NEAR(w.input.getAxisRaw("Horizontal"), c.horizontal, 1e-5f);
    EXPECT_NEAR(w.input.getAxis("Horizontal"), c.horizontal, 1e-5f);  // not smoothed
    EXPECT_NEAR(w.input.getAxisRaw("Vertical"), c.vertical, 1e-5f);
    // gamepadAxis gives the stick's value as injected, with no dead zone taken off, and takes its
    // name in any letter case.
    EXPECT_NEAR(w.input.gamepadAxis("LEFTX"), c.leftx, 1e-6f);
  }
}

TEST(InputGamepad, ButtonsByNameAndUnknownNamesLogged) {
  InputWorld w;
  w.input.injectGamepadButton("a", true);
  w.frame();
  EXPECT_TRUE(w.input.gamepadButton("a"));
  EXPECT_FALSE(w.input.gamepadButton("b"));
  log::memory().clear();
  // An unknown button reads as released and an unknown axis as 0, so a misspelt name shows up only
  // in the log.
  EXPECT_FALSE(w.input.gamepadButton("turbo"));
  EXPECT_EQ(w.input.gamepadAxis("wheel"), 0.0f);
  EXPECT_TRUE(log::memory().contains("unknown gamepad button \"turbo\""));
  EXPECT_TRUE(log::memory().contains("unknown gamepad axis \"wheel\""));
  w.input.injectGamepadButton("a", false);
  w.frame();
  EXPECT_FALSE(w.input.gamepadButton("a"));
}

TEST(InputTouches, PhasesPositionsAndDeltas) {
  InputWorld w;
  // Fractions of the screen: 0.5 * 1000 = 500 and 0.25 * 800 = 200. injectFingerPixels below takes
  // pixels instead.
  w.input.injectFinger(0, TouchPhase::Began, 0.5, 0.25);  // 1000 x 800 screen
  w.frame();
  ASSERT_EQ(w.input.touchCount(), 1);
  Touch t = w.input.getTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vec2(500, 200));

  w.frame();
  EXPECT_EQ(w.input.getTouch(0).phase, TouchPhase::Stationary);

  w.input.injectFingerPixels(0, TouchPhase::Moved, {510, 205});
  w.input.injectFingerPixels(0, TouchPhase::Moved, {530, 190});
  w.frame();
  t = w.input.getTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vec2(530, 190));
  // Measured from the last frame's position and not from the first move: 530 - 500 = 30 and 190 -
  // 200 = -10.
  EXPECT_EQ(t.deltaPosition, Vec2(30, -10));  // both moves of the frame
  EXPECT_EQ(t.pressPosition, Vec2(500, 200));

  w.frame();
  EXPECT_EQ(w.input.getTouch(0).deltaPosition, Vec2(0, 0));

  w.input.injectFingerPixels(0, TouchPhase::Ended, {530, 190});
  w.frame();
  // A lifted finger stays listed for one frame as Ended, so that code polling touches can see the
  // release; the next frame removes it.
  ASSERT_EQ(w.input.touchCount(), 1);
  EXPECT_EQ(w.input.getTouch(0).phase, TouchPhase::Ended);
  w.frame();
  EXPECT_EQ(w.input.touchCount(), 0);
}

// A touch has a single phase per frame, so unlike a key it cannot show both edges at once. The
// release is held back to the next frame, and the pointer action Up waits with it.
TEST(InputTouches, ATapBetweenTwoFramesIsSeenDownThenUp) {
  InputWorld w;
  w.input.injectFinger(3, TouchPhase::Began, 0.1, 0.1);
  w.input.injectFinger(3, TouchPhase::Ended, 0.1, 0.1);
  w.frame();
  ASSERT_EQ(w.input.touchCount(), 1);
  EXPECT_EQ(w.input.getTouch(0).phase, TouchPhase::Began);
  ASSERT_EQ(w.input.pointerActions().size(), 1u);
  EXPECT_EQ(w.input.pointerActions()[0].kind, PointerAction::Kind::Down);
  w.frame();
  ASSERT_EQ(w.input.touchCount(), 1);
  EXPECT_EQ(w.input.getTouch(0).phase, TouchPhase::Ended);
  ASSERT_EQ(w.input.pointerActions().size(), 1u);
  EXPECT_EQ(w.input.pointerActions()[0].kind, PointerAction::Kind::Up);
  w.frame();
  EXPECT_EQ(w.input.touchCount(), 0);
}

TEST(InputTouches, TheMouseIsPointerMinusOneAndNotATouch) {
  InputWorld w;
  // Id -1 drives mouse button 0 and mousePosition and stays out of the touches, but it shares the
  // pointerActions list with the fingers.
  w.input.injectFinger(-1, TouchPhase::Began, 0.2, 0.5);
  w.input.injectFinger(1, TouchPhase::Began, 0.8, 0.5);
  w.frame();
  EXPECT_EQ(w.input.touchCount(), 1);
  EXPECT_EQ(w.input.getTouch(0).fingerId, 1);
  EXPECT_TRUE(w.input.getMouseButton(0));
  EXPECT_TRUE(w.input.getMouseButtonDown(0));
  // 0.2 * 1000 = 200 and 0.5 * 800 = 400; the finger that came after it does not move the mouse.
  EXPECT_EQ(w.input.mousePosition(), Vec2(200, 400));
  ASSERT_EQ(w.input.pointerActions().size(), 2u);
  EXPECT_EQ(w.input.pointerActions()[0].pointerId, -1);  // arrival order
  EXPECT_EQ(w.input.pointerActions()[1].pointerId, 1);
  w.input.injectFinger(-1, TouchPhase::Ended, 0.2, 0.5);
  w.frame();
  EXPECT_TRUE(w.input.getMouseButtonUp(0));
  EXPECT_FALSE(w.input.getMouseButton(0));
}

TEST(InputTouches, BadFingerInputIsLoggedAndHarmless) {
  InputWorld w;
  log::memory().clear();
  Touch none = w.input.getTouch(0);
  // An index out of range gives a placeholder instead of failing. Its id is -2 because -1 already
  // means the mouse, and its phase is Canceled so that it cannot pass for a press.
  EXPECT_EQ(none.fingerId, -2);
  EXPECT_EQ(none.phase, TouchPhase::Canceled);
  EXPECT_TRUE(log::memory().contains("getTouch(0) with 0 touches"));
  w.input.injectFinger(2, TouchPhase::Moved, 0.5, 0.5);  // never went down
  w.input.injectFinger(-7, TouchPhase::Began, 0.5, 0.5);
  w.input.injectFinger(4, TouchPhase::Began, std::nan(""), 0.5);
  w.frame();
  EXPECT_EQ(w.input.touchCount(), 0);
  EXPECT_TRUE(log::memory().contains("finger id -7 is below -1"));
  EXPECT_TRUE(log::memory().contains("not a number"));
}

TEST(InputTouches, ReleaseAllLetsGoOfKeysAndCancelsFingers) {
  InputWorld w;
  w.input.injectKey("Up", true);
  w.input.injectFinger(0, TouchPhase::Began, 0.5, 0.5);
  w.frame();
  // Works like injected input: the next frame shows the release, with its key-up edge.
  w.input.releaseAll();
  w.frame();
  EXPECT_FALSE(w.input.getKey("Up"));
  EXPECT_TRUE(w.input.getKeyUp("Up"));
  ASSERT_EQ(w.input.touchCount(), 1);
  // Canceled and not Ended, so a finger let go this way can be told from one the player lifted.
  EXPECT_EQ(w.input.getTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace platform::test
