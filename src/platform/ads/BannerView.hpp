#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdState.hpp"

namespace platform {
class World;
}

namespace platform::ads {

class AdService;

// A banner: made with its unit, size and position, shown by the SDK as soon as a request has
// loaded into it, until it is destroyed. Dropping the handle does not remove a banner from
// the screen (as with the SDK): only destroy() does.
class BannerView {
 public:
  BannerView(World& world, std::string unitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void loadAd(const AdRequest& request);
  void destroy();

  AdEvents& events() { return state_->events; }
  const AdState& state() const { return *state_; }
  bool isDestroyed() const { return state_->phase == AdState::Phase::Destroyed; }

 private:
  AdService& service_;
  std::shared_ptr<AdState> state_;
};

}  // namespace platform::ads
