/*
 * Checks on-screen sticks and buttons from the finger event to the answer that callers read by
 * name. A test makes controls with the fixture, sends pointer events through `ui` or the hold and
 * press helpers, runs frames, and then asks the static registry for axes, raw axes, buttons and
 * active pointers. A held button can be read as soon as its press is in, but press and release
 * edges come out of the frame step, so a missing `frame()` changes what an edge query answers. The
 * registry is shared by the controls, which is why hiding, destroying and reusing a name are
 * covered too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "onfoot/OnFootFixture.hpp"

namespace onfoot_test {
namespace {

using Registry = VirtualInputRegistry;

TEST_F(OnFootWorld, UnknownNamesAnswerZeroAndFalse) {
  makeStick("Horizontal", "Vertical", "Sprint");
  makeButton("Jump");
  frame();
  // "horizontal" differs from a registered name only in case and "Jump2" only by a suffix, so a
  // lookup that ignored case or matched prefixes would fail here.
  for (const char* name : {"", "Nada", "horizontal", "Jump2"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Registry::GetAxis(name), 0.0f);
    EXPECT_EQ(Registry::GetAxisRaw(name), 0.0f);
    EXPECT_FALSE(Registry::GetButton(name));
    EXPECT_FALSE(Registry::GetButtonDown(name));
  }
  EXPECT_TRUE(Registry::GetActivePointerIds().empty());
}

TEST_F(OnFootWorld, StickDeadZoneRawSignsAndInversion) {
  // Raw answers carry the sign of the deflection even inside the dead zone, while the plain axes
  // need a length above 0.02. Just past it the value is not stretched to start from zero: 0.6 x
  // 0.021 = 0.0126 and 0.8 x 0.021 = 0.0168.
  struct Case {
    float sensitivity;
    bool invertY;
    float axisX, axisY, rawX, rawY;
  };
  // The finger sits at full deflection up and right, (0.6, 0.8); the sensitivity scales it.
  const Case cases[] = {
      {1.0f, false, 0.6f, 0.8f, 1, 1},
      {0.02f, false, 0.0f, 0.0f, 1, 1},         // length exactly the dead zone
      {0.021f, false, 0.0126f, 0.0168f, 1, 1},  // just past it
      {1.0f, true, 0.6f, -0.8f, 1, -1},
  };
  VirtualAnalog& s = makeStick("Horizontal", "Vertical");
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensitivity);
    s.sensitivity = c.sensitivity;
    s.invertY = c.invertY;
    const int f = holdStick(s, {0.6f, 0.8f});
    frame();
    EXPECT_NEAR(Registry::GetAxis("Horizontal"), c.axisX, 1e-5f);
    EXPECT_NEAR(Registry::GetAxis("Vertical"), c.axisY, 1e-5f);
    EXPECT_EQ(Registry::GetAxisRaw("Horizontal"), c.rawX);
    EXPECT_EQ(Registry::GetAxisRaw("Vertical"), c.rawY);
    ui.up(f, stickPoint(s, {0.6f, 0.8f}));
    frame(30);  // past the double-tap window
  }
  // Exactly the dead zone: one axis at 0.02 answers 0.
  s.sensitivity = 0.02f;
  s.invertY = false;
  holdStick(s, {1.0f, 0.0f});
  frame();
  // The stick's own vector keeps 0.02, so the cut to 0 shows only in the axis query and not in the
  // stored value.
  EXPECT_EQ(s.vector().length(), 0.02f);
  EXPECT_EQ(Registry::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Registry::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(OnFootWorld, DragOutsideTheBaseGivesUnitLengthAndKnobOnAThirdOfTheBase) {
  VirtualAnalog& s = makeStick("X", "Y");
  s.sensitivity = 0.5f;
  frame();
  const int f = holdStick(s, {0, 0});
  frame();
  EXPECT_NEAR(s.vector().length(), 0.0f, 1e-5f);
  ui.move(f, stickPoint(s, {3.0f, 4.0f}));  // far outside, up and right
  frame();
  // (3, 4) has length 5 and is cut to (0.6, 0.8) before the sensitivity halves it to (0.3, 0.4).
  EXPECT_NEAR(s.vector().x, 0.6f * 0.5f, 1e-5f);
  EXPECT_NEAR(s.vector().y, 0.8f * 0.5f, 1e-5f);
  // The knob has to stay the first child of the stick's object for this lookup. Its offset at full
  // deflection is 200 / 3 = 66.7; with the sensitivity of 0.5 counted in it would be 33.3.
  const Vec2 knob = s.gameObject().transform().child(0)->gameObject().getComponent<platform::RectTransform>()->anchoredPosition;
  EXPECT_NEAR(knob.length(), 200.0f / 3.0f, 1e-3f);  // taken before the sensitivity
  ui.up(f, stickPoint(s, {3.0f, 4.0f}));
  frame();
  EXPECT_EQ(s.vector(), Vec2(0, 0));
}

TEST_F(OnFootWorld, DoubleTapPressesTheStickButton) {
  struct Case {
    int framesBetween;  // of 0.02 s, from the first tap's down to the second's
    bool pressed;
  };
  const Case cases[] = {{15, true}, {25, false}};  // 0.3 s and 0.5 s
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesBetween);
    // Each case starts from an empty registry, so the pointer ids counted below can only come from
    // its own stick.
    VirtualInputRegistry::clear();
    VirtualAnalog& s = makeStick("MoveX", "MoveY", "Sprint");
    frame();
    EXPECT_EQ(s.GetId(), VirtualAnalog::kIdle);
    const Vec2 p = stickPoint(s, {0.5f, 0});
    ui.down(0, p);
    frame();
    EXPECT_FALSE(s.isPressed()) << "the first tap after start is never the second half of a double tap";
    ui.up(0, p);
    // One frame has already run since the first down, so 14 more make 15 x 0.02 = 0.3 s, inside
    // the double-tap window, and 24 more make 0.5 s, outside it.
    frame(c.framesBetween - 1);
    ui.down(0, p);
    frame();
    EXPECT_EQ(s.isPressed(), c.pressed);
    EXPECT_EQ(Registry::GetButton("Sprint"), c.pressed);
    EXPECT_EQ(Registry::GetAxisRaw("Sprint"), c.pressed ? 1.0f : 0.0f);
    // An axis name is not the button, and a stick's button never reports a press edge.
    EXPECT_FALSE(Registry::GetButton("MoveX"));
    EXPECT_FALSE(Registry::GetButtonDown("Sprint"));
    // MoveX, MoveY and Sprint all name the same stick, so pointer 0 appears three times, also in
    // the case where the button is not pressed.
    const auto ids = Registry::GetActivePointerIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "0"), 3) << "listed once per registered name";
    ui.up(0, p);
    frame();
    EXPECT_FALSE(s.isPressed());
    EXPECT_EQ(s.GetId(), VirtualAnalog::kIdle);
    EXPECT_EQ(Registry::GetAxis("MoveX"), 0.0f);
    EXPECT_TRUE(Registry::GetActivePointerIds().empty());
    scene().destroy(s.gameObject());
    frame();
  }
}

TEST_F(OnFootWorld, ButtonEdgesLastOneFrame) {
  VirtualButton& b = makeButton("Jump");
  frame();
  // Pressed and released between two frames: never seen.
  pressButton(b);
  releaseButton(b);
  frame();
  EXPECT_FALSE(Registry::GetButtonDown("Jump"));
  // A press that no frame saw must not leave a release edge behind either.
  frame();
  EXPECT_FALSE(b.GetUp());

  pressButton(b);
  frame();
  EXPECT_TRUE(Registry::GetButtonDown("Jump"));
  EXPECT_TRUE(Registry::GetButton("Jump"));
  EXPECT_EQ(Registry::GetAxisRaw("Jump"), 1.0f);
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_FALSE(Registry::GetButtonDown("Jump"));
    EXPECT_TRUE(Registry::GetButton("Jump"));
  }
  releaseButton(b);
  frame();
  EXPECT_TRUE(b.GetUp());
  EXPECT_FALSE(Registry::GetButton("Jump"));
  frame();
  EXPECT_FALSE(b.GetUp());
  EXPECT_FALSE(Registry::GetButtonDown("Jump"));
}

TEST_F(OnFootWorld, AStickAndAButtonShareANameForRawAxisAndButton) {
  VirtualAnalog& s = makeStick("Aim", "AimY");
  VirtualButton& b = makeButton("Aim");
  frame();
  pressButton(b);
  frame();
  EXPECT_EQ(Registry::GetAxisRaw("Aim"), 1.0f) << "a stick at rest passes the raw query to the button";
  EXPECT_EQ(Registry::GetAxis("Aim"), 0.0f) << "buttons have no axis";
  // The button is still held here, but a deflected stick answers first: raw is the sign of -0.5,
  // so -1 and not the button's 1.
  const int f = holdStick(s, {-0.5f, 0});
  frame();
  EXPECT_EQ(Registry::GetAxisRaw("Aim"), -1.0f);
  EXPECT_NEAR(Registry::GetAxis("Aim"), -0.5f, 1e-5f);
  ui.up(f, stickPoint(s, {-0.5f, 0}));
  frame();
}

TEST_F(OnFootWorld, ControlsHiddenWhileHeldLetGo) {
  VirtualButton& sprint = makeButton("Sprint");
  VirtualAnalog& s = makeStick("Horizontal", "Vertical");
  frame();
  pressButton(sprint);
  holdStick(s, {0, 1});
  frame();
  ASSERT_TRUE(VirtualInputRegistry::GetButton("Sprint"));
  ASSERT_EQ(VirtualInputRegistry::GetAxis("Vertical"), 1.0f);
  // No finger is lifted and no frame runs between the two calls, so the release has to come from
  // the deactivation itself. A control that looked at its active flag once per frame would come
  // back still held.
  canvas.setActive(false);  // entering the bike hides the on-foot canvas
  canvas.setActive(true);   // and leaving shows it again
  frame();
  EXPECT_FALSE(VirtualInputRegistry::GetButton("Sprint"));
  EXPECT_EQ(VirtualInputRegistry::GetAxis("Vertical"), 0.0f);
  EXPECT_TRUE(VirtualInputRegistry::GetActivePointerIds().empty());
}

TEST_F(OnFootWorld, DestroyedControlsAreNeverHandedOut) {
  VirtualButton& jump = makeButton("Jump");
  VirtualAnalog& s = makeStick("Horizontal", "Vertical");
  frame();
  pressButton(jump);
  holdStick(s, {1, 0});
  frame();
  ASSERT_TRUE(Registry::GetButton("Jump"));
  ASSERT_EQ(Registry::GetAxis("Horizontal"), 1.0f);
  ASSERT_FALSE(Registry::GetActivePointerIds().empty());
  // A scene change destroys them: gone at once, and after the frame frees them.
  scene().destroy(jump.gameObject());
  scene().destroy(s.gameObject());
  // The frame that frees the objects has not run yet, so the registry must already pass over
  // controls that are only marked as destroyed.
  EXPECT_FALSE(Registry::GetButton("Jump"));
  EXPECT_EQ(Registry::GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(Registry::GetActivePointerIds().empty());
  frame();
  EXPECT_EQ(Registry::button("Jump"), nullptr);
  EXPECT_EQ(Registry::analog("Horizontal"), nullptr);
  // A control of the next scene takes the name over.
  VirtualButton& again = makeButton("Jump");
  frame();
  // No frame follows this press: the held state is readable at once, unlike the press edge.
  pressButton(again);
  EXPECT_TRUE(Registry::GetButton("Jump"));
}

}  // namespace
}  // namespace onfoot_test
