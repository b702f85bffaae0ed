#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdState.hpp"

namespace platform {
class World;
}

namespace platform::ads {

class AdService;

// What the full-screen adverts share: load a request, ask isLoaded(), show(). Once shown and
// closed an advert must be loaded again before it can show again.
class FullScreenAd {
 public:
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  void loadAd(const AdRequest& request);
  bool isLoaded() const { return state_->phase == AdState::Phase::Loaded; }
  // Ignored by the SDK while the advert is not loaded.
  void show();
  void destroy();

  AdEvents& events() { return state_->events; }
  const AdState& state() const { return *state_; }

 protected:
  FullScreenAd(World& world, AdState::Kind kind, std::string unitId);

 private:
  AdService& service_;
  std::shared_ptr<AdState> state_;
};

}  // namespace platform::ads
