#pragma once
#include <string>

#include "platform/ads/FullScreenAd.hpp"

namespace platform::ads {

// A full-screen advert between screens.
class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(World& world, std::string unitId)
      : FullScreenAd(world, AdState::Kind::Interstitial, std::move(unitId)) {}
};

}  // namespace platform::ads
