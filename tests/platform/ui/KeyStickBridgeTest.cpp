// Keys, pad buttons and a pad stick push an on-screen stick as a finger would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/KeyStickBridge.hpp"
#include "platform/ui/UiFixture.hpp"

namespace platform::test {
namespace {

// A 200 x 200 stick at the screen centre (x 540..740, y 260..460) that logs what it hears.
struct Stick {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& object = w.makeImage(canvas, "Stick", {0.5f, 0.5f}, {0, 0}, {200, 200});
  PointerLog& log = object.addComponent<PointerLog>();
  KeyStickBridge& bridge = object.addComponent<KeyStickBridge>();

  // The riding stick: steering keys and the pad's cross, the pad's stick whole, no rounding.
  void riding() {
    bridge.leftKeys = {"Left", "A"};
    bridge.rightKeys = {"Right", "D"};
    bridge.leftButtons = {"dpleft"};
    bridge.rightButtons = {"dpright"};
    bridge.padAxisX = "leftx";
    bridge.padAxisY = "lefty";
    bridge.roundTravel = false;
  }
  // The walking stick: four directions, each on two keys, and the pad's stick.
  void walking() {
    bridge.leftKeys = {"A", "Left"};
    bridge.rightKeys = {"D", "Right"};
    bridge.upKeys = {"W", "Up"};
    bridge.downKeys = {"S", "Down"};
    bridge.padAxisX = "leftx";
    bridge.padAxisY = "lefty";
  }
};

TEST(KeyStickBridge, EachAxisFollowsItsKeysAndThePadFillsTheOthers) {
  struct Case {
    const char* what;
    bool riding;
    std::vector<std::string> keys, buttons;
    float padX, padY;  // the pad's y is +1 pushed down
    Vec2 wanted;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {"a diagonal of two keys stays on the circle", false, {"W", "A"}, {}, 0, 0, {-d, d}},
      {"two keys the same way count once", false, {"A", "Left", "W"}, {}, 0, 0, {-d, d}},
      {"opposite keys cancel", false, {"A", "D"}, {}, 0, 0, {0, 0}},
      {"the pad moves the stick in proportion", false, {}, {}, 0.6f, -0.8f, {0.6f, 0.8f}},
      {"a pad pushed into a corner stays on the circle", false, {}, {}, 1, 1, {d, -d}},
      {"inside the dead zone the pad is centred", true, {}, {}, 0.1f, 0.1f, {0, 0}},
      {"a steering key and the pad pulled down, unrounded", true, {"Right"}, {}, 0.3f, 1, {1, -1}},
      {"the pad's cross steers", true, {}, {"dpleft"}, 0, 0, {-1, 0}},
      {"the key wins over the pad on its own axis", true, {"Left"}, {}, 0.9f, 0, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stick s;
    c.riding ? s.riding() : s.walking();
    for (const std::string& k : c.keys) s.w.input.injectKey(k, true);
    for (const std::string& b : c.buttons) s.w.input.injectGamepadButton(b, true);
    s.w.input.injectGamepadAxis("leftx", c.padX);
    s.w.input.injectGamepadAxis("lefty", c.padY);
    s.w.frame();
    const Vec2 got = s.bridge.wanted();
    EXPECT_NEAR(got.x, c.wanted.x, 1e-4f);
    EXPECT_NEAR(got.y, c.wanted.y, 1e-4f);
    const bool pushed = c.wanted.x != 0 || c.wanted.y != 0;
    EXPECT_EQ(s.log.downs, pushed ? 1 : 0);
    if (pushed) {
      // The press lands on the stick's centre and the finger sits at the deflection (y down).
      EXPECT_EQ(s.log.lastDown.pointerId, KeyStickBridge::kPointerId);
      EXPECT_NEAR(s.log.lastDown.pressPosition.x, 640, 1e-3f);
      EXPECT_NEAR(s.log.lastDown.position.x, 640 + 100 * c.wanted.x, 1e-3f);
      EXPECT_NEAR(s.log.lastDown.position.y, 360 - 100 * c.wanted.y, 1e-3f);
    }
  }
}

TEST(KeyStickBridge, ThePressDragsWithTheKeysAndLetsGoWhenTheyDoOrTheBridgeStops) {
  Stick s;
  s.walking();
  s.w.input.injectKey("D", true);
  s.w.frame();
  s.w.frame();
  EXPECT_EQ(s.log.downs, 1);
  EXPECT_EQ(s.log.drags, 0) << "no drag while the deflection stays";
  s.w.input.injectKey("W", true);
  s.w.frame();
  ASSERT_EQ(s.log.drags, 1);
  EXPECT_NEAR(s.log.dragEvents[0].delta.x, (std::sqrt(0.5f) - 1) * 100, 1e-3f);
  s.w.input.injectKey("D", false);
  s.w.input.injectKey("W", false);
  s.w.frame();
  EXPECT_EQ(s.log.ups, 1);
  EXPECT_FALSE(s.bridge.holding());

  // Switching the bridge off lets go of the stick; a hidden stick is let go and pressed again
  // when it shows with the key still held.
  s.w.input.injectKey("A", true);
  s.w.frame();
  s.bridge.setEnabled(false);
  EXPECT_EQ(s.log.ups, 2);
  s.bridge.setEnabled(true);
  s.w.frame();
  EXPECT_EQ(s.log.downs, 3);
  s.object.setActive(false);
  EXPECT_FALSE(s.bridge.holding());
  s.object.setActive(true);
  s.w.frame();
  EXPECT_EQ(s.log.downs, 4);
}

}  // namespace
}  // namespace platform::test
