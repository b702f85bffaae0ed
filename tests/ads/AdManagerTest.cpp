/*
 * Drives AdManager in a test world whose offline provider serves the adverts, and checks what
 * reaches the screen, the log and the store. Game time moves with frames() and wait(), so a
 * request stays loading until a test waits; 1.6 s (80 frames) is enough for a load here. The
 * full-screen tests follow one path: request, wait, show, wait for the close button or the reward,
 * tap close. Tests that loop over cases rebuild the world with restartWithAds() and create their
 * objects afresh each round.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.hpp"
#include "ads/AdsFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/SelectMoto.hpp"

namespace ads_test {
namespace {

using platform::ads::AdState;

struct AdManagerTest : AdsTest {
  // Adds a new manager at each call and runs a frame so that it starts and sends its first
  // requests. Stored consent and load failures have to be set up before the call to affect those
  // requests.
  AdManager& manager() {
    auto& m = scene().createObject("AdManager").addComponent<AdManager>();
    frames();
    return m;
  }
  DinheiroCarteira& wallet() {
    auto& w = scene().createObject("Carteira").addComponent<DinheiroCarteira>();
    frames();
    return w;
  }
  // A garage of three bikes, the shown one (index 0) locked.
  SelectMoto& garage() {
    auto& g = scene().createObject("Garagem").addComponent<SelectMoto>();
    for (int i = 0; i < 3; ++i) g.bike.push_back(&scene().createObject("Moto" + std::to_string(i)));
    // 1 means locked and 0 unlocked, so a granted reward shows as IdUnlocked[0] turning 0.
    g.IdUnlocked = {1, 1, 1};
    frames();
    return g;
  }
  // Watches the full-screen advert showing to its end and closes it.
  void watchToEnd() {
    // A failed ASSERT leaves this helper but not the test that called it, which carries on with
    // its next line.
    ASSERT_NE(ads->fullScreen(), nullptr);
    // The extra 0.1 s (5 frames) carries the playing time past the reward mark before the advert
    // is closed.
    wait(ads->settings().rewardSeconds + 0.1);
    tapClose();
  }
};

TEST_F(AdManagerTest, StartRequestsBannerAndInterstitialButNoRewarded) {
  AdManager& m = manager();
  ASSERT_TRUE(m.bannerView && m.interstitial && m.rewardedAd && m.rewardedAd2 && m.rewardedAd0);
  EXPECT_EQ(m.bannerView->state().phase, AdState::Phase::Loading);
  EXPECT_EQ(m.interstitial->state().phase, AdState::Phase::Loading);
  // The rewarded adverts exist from the start but stay idle, because their requests wait for a
  // WatchAd call.
  for (auto* r : {m.rewardedAd.get(), m.rewardedAd2.get(), m.rewardedAd0.get()})
    EXPECT_EQ(r->state().phase, AdState::Phase::Idle);
  EXPECT_TRUE(ads->bannersOnScreen().empty());
  wait(1.6);
  ASSERT_EQ(ads->bannersOnScreen().size(), 1u);
  EXPECT_EQ(ads->bannersOnScreen()[0], &m.bannerView->state());
  EXPECT_TRUE(m.interstitial->isLoaded());
  EXPECT_TRUE(logged("HandleAdLoaded event received"));
  // 320 x 50 dp at the top, centred.
  const platform::Rect r = ads->bannerRect(m.bannerView->state());
  EXPECT_FLOAT_EQ(r.y, 0);
  // A centre at x = 640 corresponds to a screen 1280 pixels wide.
  EXPECT_FLOAT_EQ(r.x + r.width / 2, 640);
  EXPECT_FLOAT_EQ(r.width / r.height, 320.0f / 50.0f);
}

TEST_F(AdManagerTest, HideBannerRemovesOnlyTheNewest) {
  AdManager& m = manager();
  wait(1.6);
  m.ShowBanner();
  // This is the second banner in all, since the manager's start already made one. Each ShowBanner
  // moves bannerView on to the newest, so the pointer has to be taken between the two calls.
  const AdState* first = &m.bannerView->state();
  m.ShowBanner();
  wait(1.6);
  ASSERT_EQ(ads->bannersOnScreen().size(), 3u);
  m.HideBanner();
  frames();
  auto left = ads->bannersOnScreen();
  ASSERT_EQ(left.size(), 2u);
  // The list runs from oldest to newest: index 0 is the banner made at start, index 1 the first
  // one added here.
  EXPECT_EQ(left[1], first);
  EXPECT_TRUE(m.bannerView->isDestroyed());
}

TEST_F(AdManagerTest, InterstitialShowsOnlyWhenLoadedAndOnlyOnce) {
  AdManager& m = manager();
  m.ShowInterstitial();
  frames();
  EXPECT_EQ(ads->fullScreen(), nullptr);
  wait(1.6);
  m.ShowInterstitial();
  frames();
  ASSERT_EQ(ads->fullScreen(), &m.interstitial->state());
  // Its close button waits two seconds.
  EXPECT_FALSE(ads->closeButtonVisible());
  // Tapping the button's place before it appears must leave the advert open.
  tapClose();
  EXPECT_NE(ads->fullScreen(), nullptr);
  wait(2.0);
  EXPECT_TRUE(ads->closeButtonVisible());
  tapClose();
  EXPECT_EQ(ads->fullScreen(), nullptr);
  // Three seconds is longer than a load takes here, so the empty screen shows that no replacement
  // arrived unasked and that a spent advert cannot be shown again, even by calling show()
  // directly.
  wait(3.0);
  m.ShowInterstitial();
  m.interstitial->show();
  frames();
  EXPECT_EQ(ads->fullScreen(), nullptr);
}

TEST_F(AdManagerTest, BikeRewardUnlocksOnASecondTapAfterLoading) {
  SelectMoto& g = garage();
  AdManager& m = manager();
  ASSERT_EQ(m.garage.get(), &g);
  m.WatchAd();
  frames();
  EXPECT_EQ(ads->fullScreen(), nullptr) << "not loaded on the first tap";
  wait(1.6);
  m.WatchAd();  // requests again, and shows the advert the first tap loaded
  frames();
  ASSERT_EQ(ads->fullScreen(), &m.rewardedAd->state());
  watchToEnd();
  EXPECT_EQ(g.IdUnlocked[0], 0);
  // The request of the second tap loaded while the first advert played: a third tap shows it.
  m.WatchAd();
  frames();
  EXPECT_EQ(ads->fullScreen(), &m.rewardedAd->state());
}

TEST_F(AdManagerTest, RewardedSlotsPayOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    // A pointer to member lets the same steps run for both WatchAd2 and WatchAd0.
    void (AdManager::*watch)();
    bool toEnd;
    int money;
    const char* line;
  };
  const Case cases[] = {
      {"money, watched", &AdManager::WatchAd2, true, 150, "sem premio2"},
      {"money, closed early", &AdManager::WatchAd2, false, 50, nullptr},
      {"nothing, watched", &AdManager::WatchAd0, true, 50, "sem premio0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored amount survives the restart, so each round's wallet begins at 50 whatever the
    // round before paid; watching WatchAd2 to the end then gives 50 + 100 = 150.
    store->setInt("money", 50);
    restartWithAds();
    wallet();
    AdManager& m = manager();
    (m.*c.watch)();
    frames();
    EXPECT_EQ(ads->fullScreen(), nullptr);
    wait(1.6);
    (m.*c.watch)();
    frames();
    ASSERT_NE(ads->fullScreen(), nullptr);
    if (c.toEnd) {
      watchToEnd();
    } else {
      // Two seconds bring up the close button but fall short of the reward time.
      wait(2.0);
      tapClose();
    }
    frames();
    EXPECT_EQ(ads->fullScreen(), nullptr);
    // Checked in the live wallet and in the store, so a payment that reached just one of them
    // fails.
    EXPECT_EQ(DinheiroCarteira::dinheiro->money, c.money);
    EXPECT_EQ(state().read(keys::money), c.money);
    if (c.line) {
      EXPECT_TRUE(logged(c.line));
    }
    // Lines logged in this round must not satisfy the check of a later one.
    platform::log::memory().clear();
  }
}

// The bike reward through a garage, and without one.
TEST_F(AdManagerTest, BikeRewardUnlocksTheShownBikeOrNothingWithoutGarage) {
  for (bool withGarage : {true, false}) {
    SCOPED_TRACE(withGarage ? "garage" : "no garage");
    restartWithAds();
    // The garage round saves unlock keys; clearing the store lets the second round prove that none
    // are written without a garage.
    store->deleteAll();
    SelectMoto* g = withGarage ? &garage() : nullptr;
    AdManager& m = manager();
    m.WatchAd();
    wait(1.6);
    m.rewardedAd->show();  // the garage button's second tap finds it loaded
    frames();
    watchToEnd();
    if (g) {
      EXPECT_EQ(g->IdUnlocked[0], 0);
      EXPECT_EQ(state().read(keys::IdUnlock, 0), 0);
      EXPECT_EQ(state().read(keys::IdUnlockLength), 3);
    } else {
      EXPECT_FALSE(store->hasKey("IdUnlock.Length"));
      EXPECT_FALSE(store->hasKey("IdUnlock0"));
    }
  }
}

TEST_F(AdManagerTest, WithEveryLoadFailingNothingShowsAndNothingIsGranted) {
  // Set before the manager exists, so that the banner and interstitial requested at its start fail
  // too.
  ads->settings().failEveryLoad = true;
  store->setInt("money", 10);
  wallet();
  AdManager& m = manager();
  for (int tap = 0; tap < 3; ++tap) {
    m.WatchAd2();
    m.WatchAd0();
    m.ShowInterstitial();
    wait(1.6);
    EXPECT_EQ(ads->fullScreen(), nullptr);
  }
  EXPECT_TRUE(ads->bannersOnScreen().empty());
  EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: "));
  EXPECT_FALSE(logged("HandleAdLoaded event received"));
  EXPECT_EQ(state().read(keys::money), 10);
}

TEST_F(AdManagerTest, RequestsFollowTheStoredConsent) {
  struct Case {
    int npa;  // -1: never answered
    bool nonPersonalised;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.npa);
    restartWithAds();
    // A stored 0 allows personalised adverts; 1 and a missing key both ask for non-personalised
    // ones. The key is settled before the manager starts because its first requests already carry
    // the choice.
    if (c.npa >= 0)
      store->setInt("npa", c.npa);
    else
      store->deleteKey("npa");
    AdManager& m = manager();
    wait(1.6);
    m.ShowInterstitial();
    m.WatchAd2();
    wait(1.6);
    EXPECT_EQ(m.bannerView->state().request.isNonPersonalised(), c.nonPersonalised);
    EXPECT_EQ(m.rewardedAd2->state().request.isNonPersonalised(), c.nonPersonalised);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(ads->served().empty());
    for (const auto& s : ads->served()) EXPECT_EQ(s.nonPersonalised, c.nonPersonalised);
  }
}

TEST_F(AdManagerTest, AdvertsKeepTheirTapsFromTheGameUnderneath) {
  auto& canvasObject = scene().createObject("Canvas");
  canvasObject.addComponent<platform::Canvas>();
  auto& buttonObject = scene().createObject("Botao", &canvasObject);
  // The button fills the canvas, so a tap that gets past an advert is counted wherever it lands.
  buttonObject.addComponent<platform::RectTransform>().stretch();
  buttonObject.addComponent<platform::Image>();
  int clicks = 0;
  buttonObject.addComponent<platform::Button>().onClick.addListener([&] { ++clicks; });
  AdManager& m = manager();
  wait(1.6);
  tap({300, 400});
  EXPECT_EQ(clicks, 1);
  m.ShowInterstitial();
  frames();
  tap({300, 400});
  EXPECT_EQ(clicks, 0 + 1);
  wait(2.0);
  tapClose();
  EXPECT_EQ(ads->fullScreen(), nullptr);
  tap({300, 400});
  EXPECT_EQ(clicks, 2);
  // A tap on the banner stays with the banner: it opens it and the button under it gets nothing.
  tap(ads->bannerRect(m.bannerView->state()).center());
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(logged("HandleAdOpened event received"));
  EXPECT_TRUE(logged("HandleAdClosed event received"));
  // One more click shows that the banner's opening and closing did not leave the game's input
  // blocked.
  tap({300, 400});
  EXPECT_EQ(clicks, 3);
}

TEST_F(AdManagerTest, BannerEventsOutliveTheirScene) {
  AdManager& m = manager();
  m.ShowBanner();
  // The scene, and the manager with it, goes while both banners are still loading. The adverts
  // belong to the service, so they still arrive, but the manager's handlers must no longer run.
  scene().clear();
  wait(1.6);  // the banners load with no manager to hear it
  EXPECT_EQ(ads->bannersOnScreen().size(), 2u);
  EXPECT_FALSE(logged("HandleAdLoaded event received"));
}

}  // namespace
}  // namespace ads_test
