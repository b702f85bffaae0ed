#pragma once
#include <memory>

#include "platform/ads/BannerView.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/ads/RewardedAd.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class SelectMoto;

// The scene's adverts: at start a banner at the top and an interstitial are requested and the
// three rewarded slots made (none loaded until the player asks). Components find it in their
// scene when they start and call its operations, or use bannerView and interstitial directly.
// Rewards: slot 1 (WatchAd) unlocks the bike shown in the garage, slot 2 (WatchAd2) adds 100
// money, slot 0 (WatchAd0) grants nothing. Every request follows the stored consent answer.
class AdManager : public platform::Component {
 public:
  std::shared_ptr<platform::ads::BannerView> bannerView;      // the newest banner, or none
  std::shared_ptr<platform::ads::InterstitialAd> interstitial;  // made at start
  std::shared_ptr<platform::ads::RewardedAd> rewardedAd;       // slot 1: unlocks the garage's bike
  std::shared_ptr<platform::ads::RewardedAd> rewardedAd2;      // slot 2: 100 money
  std::shared_ptr<platform::ads::RewardedAd> rewardedAd0;      // slot 0: no reward
  platform::Ref<SelectMoto> garage;                           // found at start; none without a garage

  AdManager() = default;
  // Settings only: a copy makes its own adverts when it starts.
  AdManager(const AdManager& o) : Component(o), garage(o.garage) {}

  void onStart() override;

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void WatchAd();
  void WatchAd2();
  void WatchAd0();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const platform::ads::AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();

  void OnBikeRewardEarned(const platform::ads::Reward& reward);
  void OnMoneyRewardEarned(const platform::ads::Reward& reward);
  void OnNoRewardEarned(const platform::ads::Reward& reward);

 private:
  void RequestBanner();
  void RequestInterstitial();
  std::shared_ptr<platform::ads::RewardedAd> makeRewarded(void (AdManager::*handler)(const platform::ads::Reward&));
};
