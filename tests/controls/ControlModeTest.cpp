/*
 * Checks how the steering mode is chosen, shown and stored. ManagerController writes its mode to
 * the MobileController and shows the matching control set on each frame, while ADSMD stores the
 * player's choice under a key of its own. The tests build these parts by hand on the shared rig,
 * and the last one takes them from the riding HUD and its panel. Two store keys are involved:
 * idselectController is the mode loaded at start, idcontros the choice noted by the panel buttons.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdManager.hpp"
#include "controls/ADSMD.hpp"
#include "controls/ControlModePanel.hpp"
#include "controls/ControlsFixture.hpp"
#include "controls/ManagerController.hpp"
#include "controls/MobileController.hpp"
#include "controls/RidingHud.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/ads/OfflineAdProvider.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"

namespace {

using platform::GameObject;

// The pointers refer to objects owned by the scene, so they go stale when it is cleared and
// build() has to fill them again.
struct ControlModeTest : ::testing::Test, controls_test::ControlsRig {
  TarvoScripts::MobileController* mobile = nullptr;
  std::vector<GameObject*> sets;
  ManagerController* switcher = nullptr;

  ControlModeTest() {
    world.ensure<platform::Input>();
    platform::ads::AdService::of(world);
  }
  // The mode is stored before the frame runs because MobileController reads the key only at its
  // first enable. That same frame lets the switcher find the MobileController. build() appends to
  // sets, so a second call needs them emptied first.
  void build(int storedMode) {
    store->setInt("idselectController", storedMode);
    mobile = &bike->addComponent<TarvoScripts::MobileController>();
    auto& g = world.scene().createObject("Troca de controles");
    switcher = &g.addComponent<ManagerController>();
    for (int i = 0; i < 3; ++i) {
      sets.push_back(&world.scene().createObject("Conjunto " + std::to_string(i)));
      switcher->controllerSets.push_back(sets.back());
    }
    frames();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(0.02f);
  }
  std::vector<bool> shown() const {
    std::vector<bool> v;
    for (auto* s : sets) v.push_back(s->activeSelf());
    return v;
  }
};

TEST_F(ControlModeTest, SwitcherWritesTheModeAndShowsItsSetEveryFrame) {
  struct Case {
    void (ManagerController::*choose)();
    int stored;
    int mode;
    std::vector<bool> sets;
  };
  // The stored mode is the opposite of the chosen one, so a switcher that did nothing would fail.
  // ControllerJoytick gives mode 0 and shows set 2; ControllerAnalogic gives mode 1 and shows set
  // 1.
  const Case cases[] = {
      {&ManagerController::ControllerJoytick, 1, 0, {false, false, true}},
      {&ManagerController::ControllerAnalogic, 0, 1, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Clearing the scene destroys the bike and the sets of the previous case, so the rig's bike
    // and moto are made anew before build() uses them.
    sets.clear();
    world.scene().clear();
    bike = &world.scene().createObject("Bike");
    moto = &bike->addComponent<TarvoScripts::MotoController>();
    build(c.stored);
    ASSERT_EQ(switcher->mobileController.get(), mobile);
    EXPECT_EQ(mobile->selectController, c.stored);
    std::invoke(c.choose, switcher);
    frames();
    EXPECT_EQ(mobile->selectController, c.mode);
    EXPECT_EQ(shown(), c.sets);
    // Another switch (the workshop's) is overridden the next frame; the stored key is untouched.
    mobile->selectController = 1 - c.mode;
    // Set 0 is hidden in both cases, so switching it on by hand shows that visibility is written
    // again each frame and not just at the choice.
    sets[0]->setActive(true);
    frames();
    EXPECT_EQ(mobile->selectController, c.mode);
    EXPECT_EQ(shown(), c.sets);
    EXPECT_EQ(store->getInt("idselectController"), c.stored);
  }
}

// Until a choice is made the switcher still hides the sets, but it leaves the mode read from the
// store alone.
TEST_F(ControlModeTest, NoModeHidesEverySetAndKeepsTheLoadedMode) {
  build(1);
  for (auto* s : sets) s->setActive(true);
  frames(3);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(mobile->selectController, 1);
}

TEST_F(ControlModeTest, SwitcherWithoutControlsOrSetsDoesNothingHarmful) {
  auto& g = world.scene().createObject("Troca");
  auto& s = g.addComponent<ManagerController>();
  GameObject& only = world.scene().createObject("Conjunto 0");
  // ControllerJoytick shows the set at index 2, which this list of two does not reach, so the one
  // real set ends up hidden. The null entry has to be skipped.
  s.controllerSets = {&only, nullptr};
  s.ControllerJoytick();
  frames(2);
  EXPECT_FALSE(only.activeSelf());
}

TEST_F(ControlModeTest, PanelButtonsStoreTheChoiceWhateverWasStored) {
  // 7 is neither of the two choices. It is loaded as it stands, and the first button press
  // replaces it.
  for (int before : {0, 1, 7}) {
    SCOPED_TRACE(before);
    store->setInt("idcontros", before);
    auto& b = world.scene().createObject("ADSMD").addComponent<ADSMD>();
    frames();
    EXPECT_EQ(b.idcontros, before);
    b.joyti();
    EXPECT_EQ(store->getInt("idcontros"), 0);
    EXPECT_EQ(b.idcontros, 0);
    b.setas();
    EXPECT_EQ(store->getInt("idcontros"), 1);
    EXPECT_EQ(b.idcontros, 1);
    // This test never calls build(), so the key is absent and getInt returns the fallback -5. Any
    // other value would mean a button had written it.
    EXPECT_EQ(store->getInt("idselectController", -5), -5) << "the riding mode key is not touched";
  }
}

// The advert button shows the interstitial once it has loaded; before that, and without a
// manager, the tap is ignored.
TEST_F(ControlModeTest, AdvertButtonShowsTheInterstitialOnceLoaded) {
  auto* ads = world.service<platform::ads::AdService>()->providerAs<platform::ads::OfflineAdProvider>();
  auto& lonely = world.scene().createObject("ADSMD").addComponent<ADSMD>();
  frames();
  lonely.ativaADS();
  auto& m = world.scene().createObject("AdManager").addComponent<AdManager>();
  auto& b = world.scene().createObject("ADSMD 2").addComponent<ADSMD>();
  frames();
  ASSERT_EQ(b.adManagerSt.get(), &m);
  b.ativaADS();
  frames();
  EXPECT_EQ(ads->fullScreen(), nullptr);
  // The first tap came within a few frames of the manager's creation, too early for an advert. 80
  // frames give the offline provider 1.6 s to load one.
  frames(80);
  b.ativaADS();
  frames();
  EXPECT_EQ(ads->fullScreen(), &m.interstitial->state());
}

// The panel on the riding HUD: its buttons switch the steering and note the choice.
TEST_F(ControlModeTest, HudPanelSwitchesBetweenButtonsAndStick) {
  store->setInt("idselectController", 0);
  RidingHud hud = buildRidingHud(world.scene(), *bike);
  ControlModePanel panel = buildControlModePanel(world.scene(), hud);
  frames();
  moto->setEnabled(false);
  ASSERT_TRUE(panel.switcher && panel.buttons);
  // ControllerMode::joystick goes with mode 0, in which the steering buttons are shown and the
  // stick is not.
  EXPECT_EQ(panel.switcher->controller, ControllerMode::joystick);
  EXPECT_TRUE(hud.steerButtons->activeSelf());
  // Presses the buttons with this object name, then runs a frame so that the switcher can pass the
  // choice on. A name that matches nothing presses nothing, and the checks after it fail.
  auto press = [&](const char* name) {
    for (auto* b : world.scene().findObjectsOfType<platform::Button>())
      if (b->gameObject().name == name) b->press();
    frames();
  };
  // The two numbers run opposite ways: the stick is selectController 1 but idcontros 0, and the
  // arrows are 0 and 1.
  press("Joystick");
  EXPECT_EQ(hud.controller->selectController, 1);
  EXPECT_TRUE(hud.stick->activeSelf());
  EXPECT_FALSE(hud.steerButtons->activeSelf());
  EXPECT_EQ(store->getInt("idcontros"), 0);
  press("Setas");
  EXPECT_EQ(hud.controller->selectController, 0);
  EXPECT_FALSE(hud.stick->activeSelf());
  EXPECT_TRUE(hud.steerButtons->activeSelf());
  EXPECT_EQ(store->getInt("idcontros"), 1);
}

}  // namespace
