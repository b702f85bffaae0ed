/*
 * Creates a rewarded advert at start and routes both buttons through WatchAd.
 */
#include "ads/RewardedReturnAdMob.hpp"

#include "ads/ConsentRequest.hpp"
#include "platform/scene/Ref.hpp"

void RewardedReturnAdMob::onStart() {
  rewardedAd = std::make_shared<platform::ads::RewardedAd>(world(), rewarded);
  platform::Ref<RewardedReturnAdMob> self(this);
  // The advert is shared and may outlive this component, so the listener tests a Ref before
  // calling back.
  rewardedAd->events().onUserEarnedReward.addListener([self](const platform::ads::Reward& r) {
    if (self) self->OnRewardEarned(r);
  });
}

void RewardedReturnAdMob::WatchAd() {
  if (!rewardedAd) return;
  rewardedAd->loadAd(consentRequest(world()));
  rewardedAd->show();
}

void RewardedReturnAdMob::NewColorWatchAd() { WatchAd(); }

void RewardedReturnAdMob::OnRewardEarned(const platform::ads::Reward&) {}
