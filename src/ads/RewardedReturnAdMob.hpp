#pragma once
#include <memory>
#include <string>

#include "platform/ads/RewardedAd.hpp"
#include "platform/scene/Component.hpp"

// The riding scene's second rewarded offer, behind two buttons. Its reward grants nothing.
class RewardedReturnAdMob : public platform::Component {
 public:
  std::string rewarded;  // advert unit (a build setting, set in the scene)
  std::shared_ptr<platform::ads::RewardedAd> rewardedAd;  // made at start

  RewardedReturnAdMob() = default;
  RewardedReturnAdMob(const RewardedReturnAdMob& o) : Component(o), rewarded(o.rewarded) {}

  void onStart() override;
  // Loads a new request and asks to show at once (the SDK ignores that until it has loaded).
  void WatchAd();
  void NewColorWatchAd();
  void OnRewardEarned(const platform::ads::Reward& reward);
};
