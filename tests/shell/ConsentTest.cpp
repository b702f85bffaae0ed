/*
 * Checks the consent question of the loading screen from the first launch to the loaded menu, then
 * a few small shell components: the menu panel, the one-time popup and the delay overlay. Tests
 * advance the world in short frames and read the active scene, the stored keys and the visibility
 * of objects. The store outlives restart(), which is how a second launch or visit is played.
 * Objects and components belong to the current world and have to be created anew after it.
 */
#include <string>
#include <vector>

#include "platform/core/Url.hpp"
#include "shell/Loading.hpp"
#include "shell/PopupManager.hpp"
#include "shell/UIManager.hpp"
#include "shell/teladedelay.hpp"
#include "shell/ShellFixture.hpp"

using platform::GameObject;
using shell_test::ShellTest;

namespace {

// Build index 0 holds the loading screen and its hidden popup; build index 1 a marker.
class Consent : public ShellTest {
 protected:
  void SetUp() override { addScenes(); }
  void addScenes() {
    // The builder runs on each load of the scene and points loading and popup at the new objects;
    // pointers copied before a reload are stale. The member needs this-> because the local popup
    // hides it.
    world->scenes().add("Loading", [this](platform::Scene& s) {
      GameObject& popup = s.createObject("GDPR_Popup");
      popup.setActive(false);
      loading = &s.createObject("Loading").addComponent<Loading>();
      loading->GDPR_Popup = &popup;
      this->popup = &popup;
    });
    world->scenes().add("Menu", [](platform::Scene& s) { s.createObject("menu"); });
    // Loads at once, so loading and popup are set before a test runs its first frame.
    world->scenes().loadNow(0);
  }
  // Plays a new start of the app: the scenes are registered again and the loading scene is
  // rebuilt, while the answer kept in the store remains.
  void launch() {
    restart();
    addScenes();
  }
  // Frames of 0.02 s until the menu is active; the game time then, or -1 after `limit` frames.
  double runUntilMenu(int limit = 400) {
    // The default of 400 frames covers 8 s of running game time, ample for a menu that is due at
    // about 2 s.
    for (int i = 0; i < limit; ++i) {
      frames();
      if (world->scenes().activeIndex() == 1) return world->time().time;
    }
    return -1;
  }
  Loading* loading = nullptr;
  GameObject* popup = nullptr;
};

}  // namespace

TEST_F(Consent, FirstLaunchAsksAtOneSecondAndHoldsTheLoadUntilTheAnswer) {
  // 49 frames make 0.98 s and two more 1.02 s, so the two checks lie on either side of the 1 s
  // mark.
  frames(49);
  EXPECT_FALSE(popup->activeSelf());
  frames(2);
  EXPECT_TRUE(popup->activeSelf()) << "asked 1 s after start";
  EXPECT_FLOAT_EQ(world->time().timeScale, 0.0f);
  const double asked = world->time().time;
  // With the time scale at 0 these 300 frames, otherwise 6 s, do not move the game clock, which is
  // why the times are compared exactly.
  frames(300);
  EXPECT_EQ(world->scenes().activeIndex(), 0) << "nothing loads while the question is open";
  EXPECT_DOUBLE_EQ(world->time().time, asked);
  loading->OnUserClickAccept();
  EXPECT_EQ(state().read(keys::npa), 0);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
  const double menuAt = runUntilMenu();
  ASSERT_GT(menuAt, 0);
  // The clock stood still while the question was open, so the time since asking equals the time
  // since the answer.
  EXPECT_NEAR(menuAt - asked, 1.0, 0.1) << "the menu loads 1 s after the answer";
}

TEST_F(Consent, AnsweredBeforeTheMenuLoadsAtTwoSecondsWithoutAsking) {
  // 1 is the stored form of declining: a refusal counts as an answer too, and the question is not
  // put again.
  state().write(keys::npa, 1);
  launch();
  bool asked = false;
  double menuAt = -1;
  for (int i = 0; i < 300 && menuAt < 0; ++i) {
    frames();
    // The scene index is tested before the popup is read, because once the menu is active the
    // pointer refers to an object of the scene that was left.
    asked = asked || (popup && world->scenes().activeIndex() == 0 && popup->activeSelf());
    if (world->scenes().activeIndex() == 1) menuAt = world->time().time;
  }
  EXPECT_FALSE(asked);
  EXPECT_NEAR(menuAt, 2.0, 0.1);
}

TEST_F(Consent, DecliningStoresTheAnswerAndTheProgressReachesTheEnd) {
  // 55 frames are 1.1 s, enough for the question at 1 s to be open.
  frames(55);
  loading->OnUserClickCancel();
  EXPECT_EQ(state().read(keys::npa), 1);
  for (int i = 0; i < 100 && !loading->mainSceneLoad(); ++i) frames();
  // The handle is kept in a local because loading belongs to the scene that the menu replaces,
  // while the progress is read after that.
  auto load = loading->mainSceneLoad();
  ASSERT_TRUE(load);
  EXPECT_EQ(world->scenes().activeIndex(), 0) << "the loading screen runs on while the menu loads";
  EXPECT_GT(load->progress, 0.0f);
  EXPECT_LT(load->progress, 1.0f);
  runUntilMenu();
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
}

TEST_F(Consent, AdsSettingsFromAnySceneResetTheAnswerAndAskAgain) {
  frames(55);
  loading->OnUserClickAccept();
  runUntilMenu();
  auto& ui = scene().createObject("UI").addComponent<UIManager>();
  frames();
  ui.OnUserClickAdsSettings();
  // -1 stands for no answer, next to 0 for accepted and 1 for declined.
  EXPECT_EQ(state().read(keys::npa), -1);
  frames();
  EXPECT_EQ(world->scenes().activeIndex(), 0);
  // 52 frames are 1.04 s, past the 1 s after which the question appears; popup now points to the
  // object built by the reload.
  frames(52);
  EXPECT_TRUE(popup->activeSelf()) << "the loading scene asks again";
}

TEST_F(Consent, PrivacyPolicyOpensTheConfiguredWebPage) {
  std::vector<std::string> opened;
  // The opener is global and captures a local vector by reference, so it has to be replaced before
  // the test returns.
  platform::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  loading->OnUserClickPrivacyPolicy();
  platform::setUrlOpener({});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], Loading::privacyPolicyUrl());
  // rfind with start position 0 can match just at the beginning, which makes this a prefix test.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(ShellTest, MenuPanelStartsHiddenAndFollowsItsButtons) {
  GameObject& panel = scene().createObject("Painel");
  auto& ui = scene().createObject("UI").addComponent<UIManager>();
  ui.panelMenu = &panel;
  frames();
  EXPECT_FALSE(panel.activeSelf());
  ui.ShowMenu();
  EXPECT_TRUE(panel.activeSelf());
  ui.HideMenu();
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ShellTest, OneTimePopupShowsOnEveryVisitUntilClosedOnce) {
  // Builds the popup and its manager afresh in the current world and runs two frames; the returned
  // pointers are good until the next restart().
  auto visit = [&] {
    GameObject& popup = scene().createObject("Popup");
    popup.setActive(false);
    auto& m = scene().createObject("Popups").addComponent<PopupManager>();
    m.popup = &popup;
    frames(2);
    return std::pair{&m, &popup};
  };
  for (int i = 0; i < 2; ++i) {
    restart();
    EXPECT_TRUE(visit().second->activeSelf()) << "visit " << i;
  }
  restart();
  auto [manager, popup] = visit();
  manager->ClosePopup();
  frames();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(state().read(keys::HasOpened), 1);
  restart();
  EXPECT_FALSE(visit().second->activeSelf());
  state().deleteAll();
  restart();
  EXPECT_TRUE(visit().second->activeSelf()) << "clearing the store brings it back";
}

TEST_F(ShellTest, DelayOverlayCoversTheScreenForJustUnderASecond) {
  GameObject& overlay = scene().createObject("Overlay");
  overlay.setActive(false);
  GameObject& maps = scene().createObject("Mapas");
  maps.setActive(false);
  auto& delay = scene().createObject("Delay").addComponent<teladedelay>();
  delay.teladelay = &overlay;
  delay.mapasativa = &maps;
  // The first frame brings the clock to 0.02 s, 48 more to 0.98 s and two more to 1.02 s, around
  // the 0.99 s at which the overlay goes.
  frames();
  EXPECT_TRUE(logged("Inicializa ADS"));
  EXPECT_TRUE(maps.activeSelf());
  EXPECT_TRUE(overlay.activeSelf());
  frames(48);  // 0.98 s
  EXPECT_TRUE(overlay.activeSelf());
  frames(2);
  EXPECT_FALSE(overlay.activeSelf()) << "hidden 0.99 s after the start";
  overlay.setActive(true);
  world->time().timeScale = 0;
  frames(200);
  EXPECT_TRUE(overlay.activeSelf()) << "game time stands still, and so does the overlay";
  world->time().timeScale = 1;
  // The hiding recurs with game time, so 50 frames, or 1 s, are longer than one interval wherever
  // in it the pause fell.
  frames(50);
  EXPECT_FALSE(overlay.activeSelf()) << "shown again, it is hidden within 0.99 s";
  EXPECT_FALSE(logged("anuncios destruidos"));
}

TEST_F(ShellTest, DelayScreenReportsDestroyedAdvertsEveryFrameWhenFlagged) {
  state().write(keys::IDADS, 1);
  scene().createObject("Delay").addComponent<teladedelay>();
  frames(3);
  EXPECT_EQ(platform::log::memory().count("anuncios destruidos"), 3);
}
