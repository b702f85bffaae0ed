#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdState.hpp"

namespace platform {
class World;
}

namespace platform::ads {

class AdService;

// A full-screen advert: load a request, ask isLoaded(), show(). Once shown and closed it must
// be loaded again before it can show again.
class InterstitialAd {
 public:
  InterstitialAd(World& world, std::string unitId);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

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
