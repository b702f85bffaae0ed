/*
 * Builds the riding HUD over a bike, feeds it fingers, keys and gamepad input, and checks what
 * reaches the on-screen buttons, the stick and the bike's input fields. The stored steering mode
 * and any launch options go in before the HUD is built, then a zero-length frame runs, and some
 * tests next switch the bike off. Injected input is read by the following frame, so tests inject,
 * step the world and then look. Tests that need one phone size and a plain HUD share a fixture,
 * while those that vary them make a rig for each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls/ControlsFixture.hpp"
#include "controls/KeyboardButtonBridge.hpp"
#include "controls/RidingHud.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

using platform::Vec2;

namespace {

// The reference phone held in landscape unless another screen is given.
struct HudRig : controls_test::ControlsRig {
  platform::Input* input = nullptr;
  // Its pointers lead into the rig's scene, so it must be filled from buildRidingHud() before
  // centre() or a check uses it.
  RidingHud hud;

  explicit HudRig(platform::Screen s = {2400, 1080, 400}) {
    input = &world.ensure<platform::Input>();  // before the canvas brings the EventSystem
    screen = s;
  }
  // With holdBike the bike's own step is switched off after the first frame: at rest it would
  // hide the stunt buttons (and a switched-off bike is not found by the stick).
  void build(int storedMode = 0, bool holdBike = true) {
    // Stored before the HUD is built, so the mode is already in place for both the construction
    // and the first frame.
    store->setInt("idselectController", storedMode);
    hud = buildRidingHud(world.scene(), *bike);
    // A zero-length frame lets the new components start without any riding time passing.
    world.frame(0.0f);
    if (holdBike) moto->setEnabled(false);
  }
  // Works for hidden objects too, since it asks the RectTransform and not what is drawn. The
  // component must sit on an object that has one, because the result of the lookup is used
  // unchecked.
  Vec2 centre(const platform::Component* c) const {
    return c->gameObject().getComponent<platform::RectTransform>()->rect().center();
  }
  // Takes pixels and hands the input 0..1 fractions of the screen: x = 600 on the 2400-wide phone
  // becomes 0.25. The id ties a later Ended to its own Began, which lets two fingers act
  // independently.
  void finger(int id, platform::TouchPhase phase, Vec2 px) {
    input->injectFinger(id, phase, px.x / screen.width, px.y / screen.height);
  }
};

// Joins the rig to a gtest fixture, so TEST_F bodies use its members directly, on the default
// screen.
struct Hud : ::testing::Test, HudRig {};

TEST(HudLeave, TheLeaveButtonShowsAtRestOnlyWhereThereIsAWayOffTheBike) {
  for (bool action : {true, false}) {
    SCOPED_TRACE(action);
    HudRig rig;
    int left = 0;
    RidingHudOptions options;
    if (action) options.onLeaveBike = [&] { ++left; };
    // Built by hand because build() passes no options and would switch the bike off, and it is the
    // running bike that shows the leave group at rest.
    rig.hud = buildRidingHud(rig.world.scene(), *rig.bike, options);
    for (int i = 0; i < 3; ++i) rig.world.frame(0.02f);  // at rest: the bike shows its leave group
    // With no action to call, the group must stay hidden even though the bike is in the state that
    // would show it.
    EXPECT_EQ(rig.hud.leaveGroup->activeInHierarchy(), action);
  }
}

TEST(HudModes, WiresTheBikeAndShowsTheStoredSteeringMode) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    HudRig rig;
    rig.build(mode);
    auto& hud = rig.hud;
    auto* moto = rig.moto;
    auto* bike = rig.bike;
    EXPECT_EQ(moto->textVelocityBike.get(), hud.speedText);
    // The bike holds the panel's whole object while the HUD keeps a component on it, hence the
    // comparison of addresses.
    EXPECT_EQ(moto->botaomanobras.get(), &hud.stuntPanel->gameObject());
    EXPECT_EQ(moto->ativaoudesativasair.get(), nullptr);  // no leave action given
    // Fatal on purpose: the checks below read through this pointer.
    ASSERT_NE(hud.controller, nullptr);
    EXPECT_EQ(bike->getComponent<TarvoScripts::MobileController>(), hud.controller);
    EXPECT_EQ(hud.controller->selectController, mode);
    EXPECT_EQ(hud.controller->forward.get(), hud.forward);
    EXPECT_EQ(hud.controller->wheelierear.get(), hud.wheelierear);
    EXPECT_EQ(hud.controller->fixedJoystick.get(), hud.joystick);  // found even while hidden
    // The two steering sets exclude each other: mode 0 shows the buttons and mode 1 the stick.
    EXPECT_EQ(hud.steerButtons->activeSelf(), mode == 0);
    EXPECT_EQ(hud.stick->activeSelf(), mode == 1);
    // The direction is the value a handler reports while pressed, so opposite buttons must carry
    // opposite signs.
    EXPECT_EQ(hud.forward->direction, 1);
    EXPECT_EQ(hud.backward->direction, -1);
    EXPECT_EQ(hud.left->direction, -1);
    EXPECT_EQ(hud.right->direction, 1);
  }
}

TEST(HudLayout, TouchTargetsAreFingerSizedSemiTransparentAndKeepTheCentreClear) {
  struct Phone {
    int w, h;
    float dpi;
  };
  // Covers several aspect ratios and densities, since a layout sized in plain pixels could pass on
  // one phone and be too small on another.
  for (Phone p : {Phone{2400, 1080, 400}, Phone{1280, 720, 96}, Phone{1600, 720, 320}, Phone{3200, 1440, 560}}) {
    SCOPED_TRACE(testing::Message() << p.w << "x" << p.h << " @" << p.dpi);
    HudRig rig({p.w, p.h, p.dpi});
    rig.build(0);
    rig.hud.stick->setActive(true);  // measure both steering sets
    auto& world = rig.world;
    // Nine millimetres in pixels, at 25.4 mm to the inch: about 142 px at 400 dpi but 34 px at 96
    // dpi.
    const float minPx = 9.0f / 25.4f * p.dpi;
    // The middle of the view, which must stay free for seeing the road. On the 2400x1080 phone it
    // spans x from 720 to 1680 and y from 270 to 918.
    const platform::Rect clear{p.w * 0.3f, p.h * 0.25f, p.w * 0.4f, p.h * 0.6f};
    int targets = 0;
    for (platform::Graphic* g : platform::Canvas::graphicsInDrawOrder(world)) {
      // Graphics that don't take touches may be small, opaque or central, so they are not
      // measured.
      if (!g->raycastTarget) continue;
      ++targets;
      const platform::Rect r = g->rectTransform()->rect();
      SCOPED_TRACE(g->gameObject().name);
      // The shorter side decides, so a long thin strip does not count as finger-sized.
      EXPECT_GE(std::min(r.width, r.height), minPx);
      // Two rectangles overlap when their ranges cross on both axes. The comparisons are strict,
      // so a button that just touches the edge of the clear area passes.
      EXPECT_FALSE(r.x < clear.x + clear.width && clear.x < r.x + r.width && r.y < clear.y + clear.height &&
                   clear.y < r.y + r.height);
      EXPECT_LT(g->drawColor().a, 0.7f);
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, p.w);
    }
    // Without a minimum count, the loop would pass when it found nothing to measure.
    EXPECT_GE(targets, 12);  // riding buttons, stick, tabs and the leave button all measured
  }
}

TEST_F(Hud, FingersOnThrottleAndRightSteerRideThroughTheEventSystem) {
  build(0);
  finger(0, platform::TouchPhase::Began, centre(hud.forward));
  // Both fingers go down before the same frame, so the event system has to follow two presses at
  // once.
  finger(1, platform::TouchPhase::Began, centre(hud.right));
  world.frame(0.02f);
  EXPECT_EQ(hud.forward->buttonPressed, 1);
  EXPECT_EQ(hud.right->buttonPressed, 1);
  // The bike's own step is off, so this value comes from the touch controls. They give 2, where
  // the bike's keyboard path gives 1.
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 2.0f);
  EXPECT_GT(moto->customSteerAxis, 0.0f);
  finger(1, platform::TouchPhase::Ended, centre(hud.right));
  world.frame(0.02f);
  EXPECT_EQ(hud.right->buttonPressed, 0);
  EXPECT_EQ(hud.forward->buttonPressed, 1);  // the other finger still holds the throttle
}

TEST_F(Hud, KeysAndPadPressTheOnScreenButtonsAndShowThemPressed) {
  build(0);
  struct Case {
    const char* key;  // or a pad control when it starts with "pad:"
    // A pointer to member names the button without needing a particular HUD; it is resolved
    // against this test's hud inside the loop.
    TarvoScripts::MobileButtonHandler* RidingHud::*button;
  };
  const Case cases[] = {{"Up", &RidingHud::forward},          {"W", &RidingHud::forward},
                        {"Down", &RidingHud::backward},       {"S", &RidingHud::backward},
                        {"Left", &RidingHud::left},           {"A", &RidingHud::left},
                        {"Right", &RidingHud::right},         {"D", &RidingHud::right},
                        {"Left Shift", &RidingHud::wheelie},  {"Right Shift", &RidingHud::wheelierear},
                        {"pad:a", &RidingHud::forward},       {"pad:x", &RidingHud::wheelie},
                        {"pad:y", &RidingHud::wheelierear},   {"pad:dpleft", &RidingHud::left}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string name = c.key;
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" test. The four characters are then cut off, and "pad:dpleft" is injected as "dpleft".
    const bool pad = name.rfind("pad:", 0) == 0;
    auto set = [&](bool down) {
      if (pad)
        input->injectGamepadButton(name.substr(4), down);
      else
        input->injectKey(name, down);
    };
    // The handler gives the value the controls read, and the Button on the same object gives the
    // pressed look. Both have to follow the key.
    TarvoScripts::MobileButtonHandler* h = hud.*c.button;
    auto* shown = h->gameObject().getComponent<platform::Button>();
    set(true);
    world.frame(0.02f);
    // Comparing with the direction covers both signs: "Up" must give 1, "Down" and "Left" -1.
    EXPECT_EQ(h->buttonPressed, h->direction);
    EXPECT_TRUE(shown->isPressed());
    set(false);
    // Letting go before the next case matters because several inputs share a button: if "Up"
    // stayed down, "W" would seem to work without doing anything.
    world.frame(0.02f);
    EXPECT_EQ(h->buttonPressed, 0);
    EXPECT_FALSE(shown->isPressed());
  }
}

TEST_F(Hud, PadTriggersAndStickPastTheirThresholds) {
  build(0);
  // Both values are off centre yet must count as released, so that a resting or slightly worn
  // control does not ride the bike. The second pair lies past the thresholds and must press.
  input->injectGamepadAxis("righttrigger", 0.2f);
  input->injectGamepadAxis("leftx", -0.4f);
  world.frame(0.02f);
  EXPECT_EQ(hud.forward->buttonPressed, 0);
  EXPECT_EQ(hud.left->buttonPressed, 0);
  input->injectGamepadAxis("righttrigger", 0.8f);
  input->injectGamepadAxis("leftx", -0.9f);
  world.frame(0.02f);
  EXPECT_EQ(hud.forward->buttonPressed, 1);
  // Pushing the stick left gives a negative axis, and the left button reports its own direction,
  // also -1.
  EXPECT_EQ(hud.left->buttonPressed, -1);
}

TEST_F(Hud, FrontWheelieFromTheKeyboardLiftsTheFrontWithTheThrottle) {
  build(0);
  input->injectKey("Up", true);
  input->injectKey("Left Shift", true);
  world.frame(0.02f);
  world.frame(0.02f);
  EXPECT_TRUE(moto->wheelieInput);
  // The two flags are separate inputs: the wheelie button sets the first, while pulling the stick
  // down sets the copy.
  EXPECT_FALSE(moto->wheelieInputCopy);
  // More than 1 shows that the throttle came through the on-screen button, as the bike's own
  // keyboard path stops at 1.
  EXPECT_GT(moto->rawCustomAccelerationAxis, 1.0f);
}

TEST_F(Hud, InStickModeKeysAndPadDriveTheStick) {
  // The bike stays switched on, because the stick looks for a running one.
  build(1, false);
  input->injectKey("Right", true);
  world.frame(0.02f);
  EXPECT_NEAR(hud.joystick->horizontal(), 1.0f, 1e-4f);
  EXPECT_EQ(hud.right->buttonPressed, 0);  // the hidden buttons are not pressed
  // The stick has moved after the first frame; the bike's steering is checked one frame later.
  world.frame(0.02f);
  EXPECT_GT(moto->customSteerAxis, 0.0f);
  input->injectKey("Right", false);
  world.frame(0.02f);
  // Exact zero, not merely near it: a remainder would keep steering after the key is released.
  EXPECT_EQ(hud.joystick->horizontal(), 0.0f);
  // The pad's stick pulled down is the stick's pull-down: the front-wheelie copy flag.
  input->injectGamepadAxis("lefty", 1.0f);
  world.frame(0.02f);
  world.frame(0.02f);
  // The pad's axis grows downwards and the stick's upwards, so +1 on "lefty" arrives as about -1.
  EXPECT_LT(hud.joystick->vertical(), -0.9f);
  EXPECT_TRUE(moto->wheelieInputCopy);
  input->injectGamepadAxis("lefty", 0.0f);
  world.frame(0.02f);
  EXPECT_FALSE(moto->wheelieInputCopy);
}

TEST_F(Hud, TabsSwitchTheStuntGroupsAndTheLeaveButtonCallsBack) {
  int left = 0;
  store->setInt("idselectController", 0);
  // Repeats the steps of build() because that takes no options. The braces fill the first option,
  // the leave action.
  hud = buildRidingHud(world.scene(), *bike, {[&] { ++left; }});
  world.frame(0.0f);
  moto->setEnabled(false);
  // Reports a missing path and falls back to the canvas, so the caller still gets a valid
  // reference. ASSERT_NE can't be used here, since it needs a function that returns void.
  auto part = [&](const std::string& path) -> platform::GameObject& {
    platform::Transform* t = hud.canvas->transform().find(path);
    if (!t) ADD_FAILURE() << "no " << path;
    return t ? t->gameObject() : *hud.canvas;
  };
  platform::GameObject& stuntButtons = part("Manobras/Botões de manobra");
  platform::GameObject& hint = part("Manobras/Dica Empinar");
  auto tab = [&](const char* name) { part(std::string("Manobras/Abas/Aba ") + name).getComponent<platform::Button>()->press(); };
  EXPECT_TRUE(stuntButtons.activeSelf());
  EXPECT_FALSE(hint.activeSelf());
  tab("Ocultar");
  EXPECT_FALSE(stuntButtons.activeSelf());
  // Choosing a hint after hiding must not bring the buttons back; the groups follow the latest tab
  // alone.
  tab("Empinar");
  EXPECT_FALSE(stuntButtons.activeSelf());
  EXPECT_TRUE(hint.activeSelf());
  tab("Botões");
  EXPECT_TRUE(stuntButtons.activeSelf());
  EXPECT_FALSE(hint.activeSelf());
  part("Sair da moto/Sair").getComponent<platform::Button>()->press();
  // Exactly one call: neither building the HUD nor pressing the tabs may trigger leaving.
  EXPECT_EQ(left, 1);
}

TEST_F(Hud, TheChosenTabStandsOutAndAStuntKeyBringsItsButtonsBack) {
  build(0);
  auto part = [&](const std::string& path) -> platform::GameObject& {
    platform::Transform* t = hud.canvas->transform().find(path);
    if (!t) ADD_FAILURE() << "no " << path;
    return t ? t->gameObject() : *hud.canvas;
  };
  auto tab = [&](const char* name) { return part(std::string("Manobras/Abas/Aba ") + name).getComponent<platform::Button>(); };
  platform::GameObject& stuntButtons = part("Manobras/Botões de manobra");
  // Judges the tab by its resting colour: blue must exceed red by more than 0.3, so 0.2 red with
  // 0.6 blue counts and a grey does not.
  auto highlighted = [&](const char* name) {
    const platform::Color c = tab(name)->colors.normal;
    return c.b > c.r + 0.3f;
  };
  EXPECT_TRUE(highlighted("Botões"));
  EXPECT_FALSE(highlighted("Ocultar"));
  // Each pass ends with the buttons' tab chosen again by the key, which is the state the next pass
  // starts from.
  for (const char* hiding : {"No ar", "Ocultar"}) {
    SCOPED_TRACE(hiding);
    tab(hiding)->press();
    EXPECT_TRUE(highlighted(hiding));
    EXPECT_FALSE(highlighted("Botões"));
    EXPECT_FALSE(stuntButtons.activeSelf());
    input->injectKey("Left Shift", true);
    // A single frame has to do both: bring the hidden group back and press the button in it.
    world.frame(0.02f);
    EXPECT_TRUE(stuntButtons.activeSelf());
    EXPECT_TRUE(highlighted("Botões"));
    EXPECT_FALSE(highlighted(hiding));
    EXPECT_EQ(hud.wheelie->buttonPressed, 1);
    input->injectKey("Left Shift", false);
    world.frame(0.02f);
    EXPECT_EQ(hud.wheelie->buttonPressed, 0);
  }
  // Held through a tab that hides the buttons: released with them, pressed again when shown.
  input->injectKey("Right Shift", true);
  world.frame(0.02f);
  EXPECT_EQ(hud.wheelierear->buttonPressed, 1);
  tab("Ocultar")->press();
  world.frame(0.02f);
  EXPECT_EQ(hud.wheelierear->buttonPressed, 0);
  // The key has been down all along, so this second press comes from its held state and not from a
  // new key event.
  tab("Botões")->press();
  world.frame(0.02f);
  EXPECT_EQ(hud.wheelierear->buttonPressed, 1);
  input->injectKey("Right Shift", false);
  world.frame(0.02f);
  EXPECT_EQ(hud.wheelierear->buttonPressed, 0);
}

// Each hint tab shows, in their places, the stunt buttons its hint names; a finger on one holds
// the button the controls read.
TEST_F(Hud, HintTabsShowTheButtonsTheyNameAndTheseHoldTheRealOnes) {
  build(0);
  struct Case {
    const char* tab;
    const char* copy;
    TarvoScripts::MobileButtonHandler* held;
    bool TarvoScripts::MotoController::*input;
  };
  // The table is made after build() because it copies handler pointers out of the HUD. Two tabs
  // lead to the same wheelie button, each through a copy of its own.
  const Case cases[] = {{"Empinar", "Empinar (Empinar)", hud.wheelie, &TarvoScripts::MotoController::wheelieInput},
                        {"Traseira", "Traseira (Traseira)", hud.wheelierear, &TarvoScripts::MotoController::wheelieInputRear},
                        {"No ar", "Empinar (No ar)", hud.wheelie, &TarvoScripts::MotoController::wheelieInput}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    hud.canvas->transform().find(std::string("Manobras/Abas/Aba ") + c.tab)->gameObject().getComponent<platform::Button>()->press();
    platform::Transform* copy = hud.canvas->transform().find(std::string("Manobras/") + c.copy);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->gameObject().activeInHierarchy());
    // The real button is hidden, so the press below can come only through the copy.
    EXPECT_FALSE(hud.wheelie->gameObject().activeInHierarchy());
    // Where the real button sits on the other tab.
    const Vec2 at = copy->gameObject().getComponent<platform::RectTransform>()->rect().center();
    // Both centres must match exactly, so a thumb finds the button in the same place whichever tab
    // is open.
    EXPECT_EQ(at, centre(c.held));
    finger(0, platform::TouchPhase::Began, at);
    world.frame(0.02f);
    EXPECT_EQ(c.held->buttonPressed, 1);
    EXPECT_TRUE((*moto).*c.input);
    finger(0, platform::TouchPhase::Ended, at);
    world.frame(0.02f);
    EXPECT_EQ(c.held->buttonPressed, 0);
    EXPECT_FALSE((*moto).*c.input);
    // Held while another tab is chosen: let go with it.
    finger(0, platform::TouchPhase::Began, at);
    world.frame(0.02f);
    EXPECT_EQ(c.held->buttonPressed, 1);
    // Hiding the copy under a resting finger must release the real button; otherwise the input
    // would stay on with nothing visible to let go of.
    hud.canvas->transform().find("Manobras/Abas/Aba Ocultar")->gameObject().getComponent<platform::Button>()->press();
    world.frame(0.02f);
    EXPECT_EQ(c.held->buttonPressed, 0);
    // Lifts the finger so the next case can begin a fresh touch with the same id.
    finger(0, platform::TouchPhase::Ended, at);
    world.frame(0.02f);
  }
}

TEST_F(Hud, WithoutTouchControlsTheKeyboardPathRides) {
  platform::LaunchOptions launch;
  launch.noTouchControls = true;
  // Provided before the HUD is built, because that is when the option decides whether touch
  // controls are made.
  world.provide(&launch);
  hud = buildRidingHud(world.scene(), *bike);
  world.frame(0.0f);
  EXPECT_EQ(hud.controller, nullptr);
  EXPECT_EQ(bike->getComponent<TarvoScripts::TouchControlsMarker>(), nullptr);
  EXPECT_EQ(moto->textVelocityBike.get(), hud.speedText);
  EXPECT_EQ(moto->botaomanobras.get(), &hud.stuntPanel->gameObject());
  // The bike was left running here, since the keyboard is read by its own step.
  input->injectKey("Up", true);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 1.0f);  // the simulation's own keyboard path
  // The world belongs to the fixture and outlives this local object, so the pointer has to be
  // taken back before the test returns.
  world.withdraw(&launch);
}

}  // namespace
