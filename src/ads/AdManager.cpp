/*
 * Requests a scene's adverts, shows them when asked and passes earned rewards to the game. At
 * start it looks up the garage, loads a banner and an interstitial, and makes three rewarded
 * adverts without loading them. A Watch call loads its rewarded advert, and the reward event
 * returns through the listener set in makeRewarded to that slot's handler.
 */
#include "ads/AdManager.hpp"

#include "ads/BuildSettings.hpp"
#include "ads/ConsentRequest.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/SelectMoto.hpp"

using platform::Ref;
using namespace platform::ads;

void AdManager::onStart() {
  garage = scene().findObjectOfType<SelectMoto>();
  RequestBanner();
  RequestInterstitial();
  rewardedAd = makeRewarded(&AdManager::OnBikeRewardEarned);
  rewardedAd2 = makeRewarded(&AdManager::OnMoneyRewardEarned);
  rewardedAd0 = makeRewarded(&AdManager::OnNoRewardEarned);
}

// The SDK's events may outlive the manager (a banner stays on screen after its scene): every
// handler goes through a weak reference.
void AdManager::RequestBanner() {
  bannerView = std::make_shared<BannerView>(world(), build_settings::kBannerUnit, AdSize::banner(), AdPosition::Top);
  Ref<AdManager> self(this);
  AdEvents& e = bannerView->events();
  // The listeners are attached before loadAd, so an event raised during the load itself still
  // finds them.
  e.onAdLoaded.addListener([self] {
    if (self) self->HandleOnAdLoaded();
  });
  e.onAdFailedToLoad.addListener([self](const AdError& err) {
    if (self) self->HandleOnAdFailedToLoad(err);
  });
  e.onAdOpening.addListener([self] {
    if (self) self->HandleOnAdOpened();
  });
  e.onAdClosed.addListener([self] {
    if (self) self->HandleOnAdClosed();
  });
  bannerView->loadAd(consentRequest(world()));
}

void AdManager::RequestInterstitial() {
  interstitial = std::make_shared<InterstitialAd>(world(), build_settings::kInterstitialUnit);
  interstitial->loadAd(consentRequest(world()));
}

// The handler is a member pointer, so one listener body serves all three slots. If the manager is
// gone when the reward arrives, get() gives null and the reward is dropped.
std::shared_ptr<RewardedAd> AdManager::makeRewarded(void (AdManager::*handler)(const Reward&)) {
  auto ad = std::make_shared<RewardedAd>(world(), build_settings::kRewardedUnit);
  Ref<AdManager> self(this);
  ad->events().onUserEarnedReward.addListener([self, handler](const Reward& r) {
    if (AdManager* m = self.get()) (m->*handler)(r);
  });
  return ad;
}

// Builds a whole new banner, with its own listeners and load, instead of bringing back the one
// HideBanner destroyed.
void AdManager::ShowBanner() { RequestBanner(); }

void AdManager::HideBanner() {
  // The pointer is kept after destroy, so a non-null bannerView does not mean that a banner is on
  // screen.
  if (bannerView) bannerView->destroy();
}

void AdManager::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void AdManager::WatchAd() {
  if (!rewardedAd) return;
  // The request is built at each call, so a consent answer changed since the start takes effect
  // here.
  rewardedAd->loadAd(consentRequest(world()));
  if (rewardedAd->isLoaded()) rewardedAd->show();
}

void AdManager::WatchAd2() {
  if (!rewardedAd2) return;
  rewardedAd2->loadAd(consentRequest(world()));
  rewardedAd2->show();
}

void AdManager::WatchAd0() {
  if (!rewardedAd0) return;
  rewardedAd0->loadAd(consentRequest(world()));
  rewardedAd0->show();
}

void AdManager::HandleOnAdLoaded() { platform::log::game("HandleAdLoaded event received"); }

void AdManager::HandleOnAdFailedToLoad(const AdError&) {
  platform::log::game("HandleFailedToReceiveAd event received with message: ");
}

void AdManager::HandleOnAdOpened() { platform::log::game("HandleAdOpened event received"); }

void AdManager::HandleOnAdClosed() { platform::log::game("HandleAdClosed event received"); }

void AdManager::OnBikeRewardEarned(const Reward&) {
  // Without a garage in the scene at start, the reward unlocks nothing.
  if (SelectMoto* g = garage.get()) g->UnlockedMoto();
}

void AdManager::OnMoneyRewardEarned(const Reward&) {
  platform::log::game("sem premio2");
  // The wallet is looked up when the reward arrives; if there is none, no money is added.
  if (DinheiroCarteira* wallet = DinheiroCarteira::dinheiro.get()) wallet->Dinheiro(100);
}

void AdManager::OnNoRewardEarned(const Reward&) { platform::log::game("sem premio0"); }
