#pragma once
#include <string>

#include "platform/ads/AdTypes.hpp"

namespace platform::ads {

// One advert as the service and its provider see it; the BannerView, InterstitialAd and
// RewardedAd handles share it with them. Main thread only: a provider on another thread
// reports through AdService::post and never touches it there.
struct AdState {
  enum class Kind { Banner, Interstitial, Rewarded };
  enum class Phase {
    Idle,       // made, never loaded
    Loading,    // a request is on its way
    Loaded,     // ready to show (a banner: on screen)
    Failed,     // the last request failed
    Showing,    // full screen, or a banner the player opened
    Shown,      // a full-screen advert that was closed: it must be loaded again
    Destroyed,
  };

  Kind kind = Kind::Banner;
  std::string unitId;
  AdSize size;                           // banners
  AdPosition position = AdPosition::Top;  // banners
  AdRequest request;                     // the last one loaded
  Phase phase = Phase::Idle;
  int loadGeneration = 0;  // a newer load makes the provider's older answers stale
  bool loadedWhileShowing = false;  // a new request loaded under the advert on screen
  AdEvents events;
};

}  // namespace platform::ads
