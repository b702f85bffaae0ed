// Keys, mouse buttons and the mouse drag reach the on-foot code through the same registry names.
#include <gtest/gtest.h>

#include <cmath>

#include "onfoot/OnFootFixture.hpp"
#include "onfoot/VirtualInputBridge.hpp"
#include "platform/ui/KeyStickBridge.hpp"

namespace onfoot_test {
namespace {

// Members initialise in the order they are declared, so the stick and the button must stand above
// the bridges, which are attached to their GameObjects. Key names and axis thresholds are filled
// in before the closing frame(), so the first frame a test relies on already sees the full
// mapping.
struct Desktop : OnFootWorld {
  VirtualAnalog& move = makeStick("Horizontal", "Vertical");
  VirtualButton& aim = makeButton("Aim");
  platform::KeyStickBridge& keys = move.gameObject().addComponent<platform::KeyStickBridge>();
  VirtualInputBridge& mouse = aim.gameObject().addComponent<VirtualInputBridge>();
  Desktop() {
    keys.upKeys = {"W"};
    keys.downKeys = {"S"};
    keys.leftKeys = {"A"};
    keys.rightKeys = {"D"};
    keys.padAxisX = "leftx";
    keys.padAxisY = "lefty";
    mouse.mouseButtons = {1};
    mouse.gamepadAxes = {{"lefttrigger", 0.5f}};
    frame();
  }
};

TEST_F(Desktop, KeysAndAPadPushTheStickAndTheMouseOrTriggerHoldsAButton) {
  struct Case {
    const char* keys;
    float h, v;
  };
  // Two keys held together give a vector of length 1, not 1.41: each part is sqrt(0.5), about
  // 0.707, and 0.5 + 0.5 = 1.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {{"W", 0, 1}, {"AW", -d, d}, {"SD", d, -d}, {"", 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    // All four keys are set in every case, so those of the case before are let go: going from "AW"
    // to "SD" sends A and W up as well as S and D down. The empty string matches no key and
    // releases them all, which the idle check after the loop relies on.
    for (const char* key : {"W", "A", "S", "D"}) ui.input.injectKey(key, std::string(k.keys).find(key[0]) != std::string::npos);
    frame(2);
    EXPECT_NEAR(VirtualInputRegistry::GetAxis("Horizontal"), k.h, 1e-4f);
    EXPECT_NEAR(VirtualInputRegistry::GetAxis("Vertical"), k.v, 1e-4f);
  }
  EXPECT_EQ(move.GetId(), VirtualAnalog::kIdle) << "the keys let go of the stick";
  ui.input.injectMouseButton(1, true);
  frame(2);
  EXPECT_EQ(VirtualInputRegistry::GetAxisRaw("Aim"), 1.0f);
  ui.input.injectMouseButton(1, false);
  frame(2);
  EXPECT_EQ(VirtualInputRegistry::GetAxisRaw("Aim"), 0.0f);

  // A gamepad: the left stick (pushed up reads -1 on the pad) and the left trigger.
  ui.input.injectGamepadAxis("leftx", 0.6f);
  // The pair (0.6, -0.8) has length 1, so clamping cannot change it and only the sign of the
  // vertical part differs in the result.
  ui.input.injectGamepadAxis("lefty", -0.8f);
  // 0.9 lies above the 0.5 set for this axis in the fixture and counts as held; the 0 sent later
  // lies below it.
  ui.input.injectGamepadAxis("lefttrigger", 0.9f);
  frame(2);
  EXPECT_NEAR(VirtualInputRegistry::GetAxis("Horizontal"), 0.6f, 1e-4f);
  EXPECT_NEAR(VirtualInputRegistry::GetAxis("Vertical"), 0.8f, 1e-4f);
  EXPECT_EQ(VirtualInputRegistry::GetAxisRaw("Aim"), 1.0f);
  ui.input.injectGamepadAxis("leftx", 0.05f);
  ui.input.injectGamepadAxis("lefty", 0.0f);
  ui.input.injectGamepadAxis("lefttrigger", 0.0f);
  frame(2);
  EXPECT_EQ(VirtualInputRegistry::GetAxis("Horizontal"), 0.0f) << "inside the pad's dead zone";
  EXPECT_EQ(VirtualInputRegistry::GetAxisRaw("Aim"), 0.0f);
}

TEST_F(Desktop, MouseDragOutsideTheControlsTurnsTheCamera) {
  Character c = makeCharacter(scene());
  // This world has no ground, so a kinematic body keeps the character from falling while the
  // camera is measured.
  c.body->setIsKinematic(true);
  c.camera->camTouchscreen = true;
  frame();
  struct Case {
    Vec2 start;
    float yaw;
  };
  // A drag of 100 pixels is worth 60 degrees, or 0.6 per pixel. The second drag is just as long
  // but begins at the centre of the stick, so it must leave the camera alone.
  const Case cases[] = {{{900, 200}, 60}, {stickPoint(move, {0, 0}), 0}};
  for (const Case& k : cases) {
    // Yaw carries over from one case to the next, so only the difference is compared.
    const float before = c.camera->GetH();
    // injectFinger takes fractions of the screen, hence the division of pixels by 1280 and 720.
    ui.input.injectFinger(-1, platform::TouchPhase::Began, k.start.x / 1280, k.start.y / 720);
    frame();
    ui.input.injectFinger(-1, platform::TouchPhase::Moved, (k.start.x + 100) / 1280, k.start.y / 720);
    frame();
    EXPECT_NEAR(c.camera->GetH() - before, k.yaw, 0.01f);
    ui.input.injectFinger(-1, platform::TouchPhase::Ended, (k.start.x + 100) / 1280, k.start.y / 720);
    frame();
  }
}

}  // namespace
}  // namespace onfoot_test
