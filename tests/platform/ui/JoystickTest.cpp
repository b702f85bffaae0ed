#include <gtest/gtest.h>

#include "platform/ui/Joystick.hpp"
#include "platform/ui/UiFixture.hpp"

namespace platform::test {
namespace {

// A 200 x 200 base centred at (640, 360) at twice the reference scale is 400 px across, so a
// pointer 200 px from the centre is at full deflection. The handle is its only child.
struct Stick {
  UiWorld w{2560, 1440};
  GameObject& canvas = w.makeCanvas();
  GameObject& base = w.makeImage(canvas, "base", {0.5f, 0.5f}, {-320, 0}, {200, 200});
  GameObject& knob = w.makeImage(base, "knob", {0.2f, 0.7f}, {33, 44}, {80, 80});
  Joystick& stick = base.addComponent<Joystick>();
  const Vec2 centre{640, 720};
  Stick() { w.frame(); }
  Vec2 handle() const { return knob.getComponent<RectTransform>()->anchoredPosition; }
};

TEST(Joystick, OutputFollowsTheFingerAndStaysWithinTheBase) {
  struct Case {
    Vec2 offset;  // screen pixels from the base's centre (y down)
    float h, v;
  };
  const float d = 0.70710678f;
  const Case cases[] = {
      {{100, 0}, 0.5f, 0},     {{0, -200}, 0, 1},        {{-50, 150}, -0.25f, -0.75f},
      {{600, 0}, 1, 0},        {{400, 400}, d, -d},      {{-1000, -1000}, -d, d},
  };
  Stick s;
  EXPECT_EQ(s.handle(), Vec2(0, 0));  // the handle is centred on the base at start
  s.w.down(0, s.centre);
  s.w.frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    s.w.move(0, s.centre + c.offset);
    s.w.frame();
    EXPECT_NEAR(s.stick.horizontal(), c.h, 1e-5f);
    EXPECT_NEAR(s.stick.vertical(), c.v, 1e-5f);
    EXPECT_LE(s.stick.direction().length(), 1.0f + 1e-5f);
    // The handle moves in the base's units: 100 units is the base's half size.
    EXPECT_NEAR(s.handle().x, c.h * 100, 1e-3f);
    EXPECT_NEAR(s.handle().y, c.v * 100, 1e-3f);
  }
  s.w.up(0, s.centre + Vec2(600, 0));
  s.w.frame();
  EXPECT_EQ(s.stick.direction(), Vec2(0, 0));
  EXPECT_EQ(s.handle(), Vec2(0, 0));
  EXPECT_EQ(s.stick.pointerId(), Joystick::kNoPointer);
}

TEST(Joystick, DeadZoneAndHandleRange) {
  struct Case {
    float deadZone, handleRange;
    Vec2 offset;
    float h, handleX;
  };
  const Case cases[] = {
      {0.2f, 1, {30, 0}, 0, 0},        // 0.15: inside the dead zone
      {0.2f, 1, {40, 0}, 0, 0},        // exactly at it
      {0.2f, 1, {60, 0}, 0.3f, 30},    // past it: the output is not rescaled
      {0, 0.5f, {190, 0}, 0.95f, 47.5f},  // the handle travels half as far
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset.x);
    Stick s;
    s.stick.deadZone = c.deadZone;
    s.stick.handleRange = c.handleRange;
    s.w.down(3, s.centre + c.offset);
    s.w.frame();
    EXPECT_NEAR(s.stick.horizontal(), c.h, 1e-5f);
    EXPECT_NEAR(s.handle().x, c.handleX, 1e-3f);
  }
}

TEST(Joystick, TheFirstPointerHoldsItUntilItLifts) {
  Stick s;
  s.w.down(0, s.centre + Vec2(100, 0));
  s.w.frame();
  s.w.down(1, s.centre + Vec2(-100, 0));  // a second finger on the same stick
  s.w.frame();
  EXPECT_EQ(s.stick.pointerId(), 0);
  EXPECT_NEAR(s.stick.horizontal(), 0.5f, 1e-5f);
  s.w.up(1, s.centre);
  s.w.frame();
  EXPECT_NEAR(s.stick.horizontal(), 0.5f, 1e-5f);
  s.w.up(0, s.centre);
  s.w.frame();
  EXPECT_EQ(s.stick.horizontal(), 0.0f);
}

// A game's stick that adds to the control's own pointer handling.
struct CoupledStick : Joystick {
  std::vector<std::string> calls;
  void onPointerDown(const PointerEvent& e) override {
    Joystick::onPointerDown(e);
    calls.push_back("down h=" + std::to_string(horizontal()));
  }
  void onPointerUp(const PointerEvent& e) override {
    Joystick::onPointerUp(e);
    calls.push_back("up h=" + std::to_string(horizontal()));
  }
};

TEST(Joystick, ADerivedStickRunsAfterTheControlsOwnHandling) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& base = w.makeImage(canvas, "base", {0.5f, 0.5f}, {0, 0}, {200, 200});
  w.makeImage(base, "knob", {0.5f, 0.5f}, {0, 0}, {50, 50});
  CoupledStick& stick = base.addComponent<CoupledStick>();
  w.frame();
  w.down(0, {740, 360});
  w.frame();
  w.up(0, {740, 360});
  w.frame();
  EXPECT_EQ(stick.calls, (std::vector<std::string>{"down h=1.000000", "up h=0.000000"}));
  EXPECT_EQ(w.world.scene().findObjectOfType<Joystick>(), &stick);
}

}  // namespace
}  // namespace platform::test
