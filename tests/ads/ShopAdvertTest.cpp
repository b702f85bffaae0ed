/*
 * Checks how three shop components use adverts: a skin purchase that falls short, a workshop that
 * hides the banner, and a rewarded offer that grants nothing. Each test builds its small scene,
 * runs a frame so that the components start and link up, and then waits out the load before
 * showing an advert. Results are read from the offline provider and from the store.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.hpp"
#include "ads/AdsFixture.hpp"
#include "ads/RewardedReturnAdMob.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/PersistentKeys.hpp"
#include "shell/SelectSkin.hpp"
#include "shell/oficinamoto.hpp"

namespace ads_test {
namespace {

// The skin shop short of money offers the money-reward advert; a later tap shows it and its
// end pays 100, while the skin stays locked.
TEST_F(AdsTest, SkinShopShortOfMoneyOffersTheMoneyAdvert) {
  // One short of the price of 500, so both saveSkin calls are refused: the first requests the
  // advert and the second shows it. The reward makes 499 + 100 = 599, enough for the skin, yet it
  // stays locked because paying out does not buy it.
  store->setInt("money", 499);
  scene().createObject("Carteira").addComponent<DinheiroCarteira>();
  auto& m = scene().createObject("AdManager").addComponent<AdManager>();
  auto& shop = scene().createObject("Loja").addComponent<SelectSkin>();
  auto& offer = scene().createObject("Oferta");
  offer.setActive(false);
  shop.buttoAds = &offer;
  shop.skins = {&scene().createObject("Cadeado0")};
  shop.custodointem = {500};
  frames();
  ASSERT_EQ(shop.adManager.get(), &m);
  shop.saveSkin(0);
  EXPECT_TRUE(offer.activeSelf());
  EXPECT_EQ(m.rewardedAd2->state().phase, platform::ads::AdState::Phase::Loading);
  frames();
  EXPECT_EQ(ads->fullScreen(), nullptr);
  wait(1.6);
  shop.saveSkin(0);
  frames();
  ASSERT_EQ(ads->fullScreen(), &m.rewardedAd2->state());
  wait(5.1);
  tapClose();
  EXPECT_EQ(state().read(keys::money), 599);
  EXPECT_FALSE(shop.bought(0));
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(AdsTest, WorkshopHidesTheBanner) {
  auto& m = scene().createObject("AdManager").addComponent<AdManager>();
  auto& shop = scene().createObject("Oficina").addComponent<oficinamoto>();
  frames();
  // The shop works through the scene's manager, so this link must exist before HideBanner can
  // reach the banner.
  ASSERT_EQ(shop.adManager.get(), &m);
  wait(1.6);
  ASSERT_EQ(ads->bannersOnScreen().size(), 1u);
  shop.HideBanner();
  frames();
  EXPECT_TRUE(ads->bannersOnScreen().empty());
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// Every fixed key as text, to see that nothing changed.
std::string storeSnapshot(const platform::Store& s) {
  // A missing key is written as "-", which keeps it apart from one stored as 0 or as an empty
  // text.
  std::string out;
  for (const keys::Entry& e : keys::registry())
    out += std::string(e.name) + "=" + (s.hasKey(e.name) ? std::to_string(s.getInt(e.name)) + s.getString(e.name) : "-") + ";";
  return out;
}

TEST_F(AdsTest, SecondRewardedOfferGrantsNothingAndOfflineShowsNothing) {
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    restartWithAds();
    ads->settings().failEveryLoad = offline;
    store->setInt("money", 40);
    scene().createObject("Carteira").addComponent<DinheiroCarteira>();
    auto& offer = scene().createObject("Oferta").addComponent<RewardedReturnAdMob>();
    offer.rewarded = "unidade-teste";
    frames();
    // Taken after the first frame, so anything the components write on starting is already
    // included.
    const std::string before = storeSnapshot(*store);
    offer.WatchAd();
    wait(1.6);
    // Shows the advert that WatchAd requested, provided it has loaded.
    offer.NewColorWatchAd();
    frames();
    if (offline) {
      EXPECT_EQ(ads->fullScreen(), nullptr);
      continue;
    }
    ASSERT_EQ(ads->fullScreen(), &offer.rewardedAd->state());
    EXPECT_EQ(offer.rewardedAd->state().unitId, "unidade-teste");
    wait(5.1);
    // Proves that the reward was reached, so the unchanged store below is not just the result of
    // closing early.
    EXPECT_TRUE(ads->rewardEarned());
    tapClose();
    EXPECT_EQ(ads->fullScreen(), nullptr);
    EXPECT_EQ(storeSnapshot(*store), before);
  }
}

}  // namespace
}  // namespace ads_test
