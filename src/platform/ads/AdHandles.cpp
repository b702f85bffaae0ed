#include "platform/ads/AdService.hpp"
#include "platform/ads/BannerView.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/ads/RewardedAd.hpp"

namespace platform::ads {

BannerView::BannerView(World& world, std::string unitId, AdSize size, AdPosition position)
    : service_(AdService::of(world)),
      state_(service_.make(AdState::Kind::Banner, std::move(unitId), size, position)) {}

void BannerView::loadAd(const AdRequest& request) { service_.load(state_, request); }
void BannerView::destroy() { service_.destroy(state_); }

InterstitialAd::InterstitialAd(World& world, std::string unitId)
    : service_(AdService::of(world)), state_(service_.make(AdState::Kind::Interstitial, std::move(unitId))) {}

void InterstitialAd::loadAd(const AdRequest& request) { service_.load(state_, request); }
void InterstitialAd::show() { service_.show(state_); }
void InterstitialAd::destroy() { service_.destroy(state_); }

RewardedAd::RewardedAd(World& world, std::string unitId)
    : service_(AdService::of(world)), state_(service_.make(AdState::Kind::Rewarded, std::move(unitId))) {}

void RewardedAd::loadAd(const AdRequest& request) { service_.load(state_, request); }
void RewardedAd::show() { service_.show(state_); }
void RewardedAd::destroy() { service_.destroy(state_); }

}  // namespace platform::ads
