/*
 * Passes each handle call to the world's AdService together with the advert's shared state.
 * service_ must stay declared before state_ in both classes, since members initialise in
 * declaration order and the state is made through the service.
 */
#include "platform/ads/AdService.hpp"
#include "platform/ads/BannerView.hpp"
#include "platform/ads/FullScreenAd.hpp"

namespace platform::ads {

BannerView::BannerView(World& world, std::string unitId, AdSize size, AdPosition position)
    : service_(AdService::of(world)),
      state_(service_.make(AdState::Kind::Banner, std::move(unitId), size, position)) {}

void BannerView::loadAd(const AdRequest& request) { service_.load(state_, request); }
void BannerView::destroy() { service_.destroy(state_); }

FullScreenAd::FullScreenAd(World& world, AdState::Kind kind, std::string unitId)
    : service_(AdService::of(world)), state_(service_.make(kind, std::move(unitId))) {}

void FullScreenAd::loadAd(const AdRequest& request) { service_.load(state_, request); }
void FullScreenAd::show() { service_.show(state_); }
void FullScreenAd::destroy() { service_.destroy(state_); }

}  // namespace platform::ads
