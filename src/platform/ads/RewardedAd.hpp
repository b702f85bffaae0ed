#pragma once
#include <string>

#include "platform/ads/FullScreenAd.hpp"

namespace platform::ads {

// A full-screen advert that pays: events().onUserEarnedReward is raised only when the player
// watched it to the end.
class RewardedAd : public FullScreenAd {
 public:
  RewardedAd(World& world, std::string unitId) : FullScreenAd(world, AdState::Kind::Rewarded, std::move(unitId)) {}
};

}  // namespace platform::ads
