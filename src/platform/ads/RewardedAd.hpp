#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdState.hpp"

namespace platform {
class World;
}

namespace platform::ads {

class AdService;

// A full-screen advert that pays: events().onUserEarnedReward is raised only when the player
// watched it to the end. Load, isLoaded(), show() as an interstitial.
class RewardedAd {
 public:
  RewardedAd(World& world, std::string unitId);
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void loadAd(const AdRequest& request);
  bool isLoaded() const { return state_->phase == AdState::Phase::Loaded; }
  // Ignored by the SDK while the advert is not loaded.
  void show();
  void destroy();

  AdEvents& events() { return state_->events; }
  const AdState& state() const { return *state_; }

 private:
  AdService& service_;
  std::shared_ptr<AdState> state_;
};

}  // namespace platform::ads
