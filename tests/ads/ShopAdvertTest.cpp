#include <gtest/gtest.h>

#include "ads/AdManager.hpp"
#include "ads/AdsFixture.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/SelectSkin.hpp"

namespace ads_test {
namespace {

// The skin shop short of money offers the money-reward advert; a later tap shows it and its
// end pays 100, while the skin stays locked.
TEST_F(AdsTest, SkinShopShortOfMoneyOffersTheMoneyAdvert) {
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
