/*
 * Routes advert calls from the handles to the provider, and provider reports back to the adverts.
 * load, show and destroy reach the provider at once, but apart from Loading and Destroyed a phase
 * changes only when beginFrame applies a queued report. That report queue is shared between
 * threads under mutex_.
 */
#include "platform/ads/AdService.hpp"

#include "platform/ads/OfflineAdProvider.hpp"
#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/scene/World.hpp"

namespace platform::ads {

AdService::AdService(World& world) : world_(world) { setProvider(std::make_unique<OfflineAdProvider>()); }

AdService::~AdService() = default;

AdService& AdService::of(World& world) { return world.ensure<AdService>(); }

void AdService::setProvider(std::unique_ptr<AdProvider> provider) {
  provider_ = std::move(provider);
  provider_->attach(*this);
}

std::shared_ptr<AdState> AdService::make(AdState::Kind kind, std::string unitId, AdSize size, AdPosition position) {
  auto ad = std::make_shared<AdState>();
  ad->kind = kind;
  ad->unitId = std::move(unitId);
  ad->size = size;
  ad->position = position;
  return ad;
}

void AdService::load(const std::shared_ptr<AdState>& ad, const AdRequest& request) {
  if (!ad || ad->phase == AdState::Phase::Destroyed) return;
  // An advert that is loaded or showing stays so while the new request is on its way.
  ad->request = request;
  ++ad->loadGeneration;
  if (ad->phase != AdState::Phase::Loaded && ad->phase != AdState::Phase::Showing) ad->phase = AdState::Phase::Loading;
  provider_->load(ad);
}

void AdService::show(const std::shared_ptr<AdState>& ad) {
  if (!ad || ad->phase == AdState::Phase::Destroyed) return;
  provider_->show(ad);
}

void AdService::destroy(const std::shared_ptr<AdState>& ad) {
  if (!ad || ad->phase == AdState::Phase::Destroyed) return;
  // Set before the provider hears of it, so reports still queued for this advert are dropped by
  // apply.
  ad->phase = AdState::Phase::Destroyed;
  provider_->destroy(ad);
}

void AdService::post(Report report) {
  std::lock_guard lock(mutex_);
  reports_.push_back(std::move(report));
}

void AdService::beginFrame() {
  Input* input = world_.service<Input>();
  AdProvider::Frame f;
  f.unscaledDt = world_.time().unscaledDeltaTime;
  f.input = input;
  const Screen* screen = world_.service<Screen>();
  if (Canvas2D* canvas = world_.service<Canvas2D>())
    f.screenSize = canvas->screenSize();
  else if (screen)
    f.screenSize = {float(screen->width), float(screen->height)};
  if (screen) f.pixelsPerDp = pixelsPerDp(screen->dpi);
  // Runs before the queue is taken, so whatever the provider posts during its update reaches the
  // adverts in this same frame.
  provider_->update(f);
  std::vector<Report> due;
  {
    // The lock covers only the swap: event handlers run without it and may cause new posts, which
    // wait for the next frame.
    std::lock_guard lock(mutex_);
    due.swap(reports_);
  }
  for (const Report& r : due) apply(r);
  if (input && provider_->coversScreen()) input->claimPointerActions();
}

void AdService::apply(const Report& r) {
  std::shared_ptr<AdState> ad = r.ad.lock();
  if (!ad || ad->phase == AdState::Phase::Destroyed) return;
  using K = Report::Kind;
  using P = AdState::Phase;
  switch (r.kind) {
    case K::Loaded:
    case K::FailedToLoad:
      if (r.loadGeneration != ad->loadGeneration) return;  // a newer request replaced it
      // With an advert on screen only the flag records the outcome, for use at closing. A failure
      // leaves an advert that was already loaded in Loaded, so the older one can still be shown.
      if (ad->phase == P::Showing)
        ad->loadedWhileShowing = r.kind == K::Loaded;
      else if (r.kind == K::Loaded)
        ad->phase = P::Loaded;
      else if (ad->phase != P::Loaded)
        ad->phase = P::Failed;
      if (r.kind == K::Loaded)
        ad->events.onAdLoaded.invoke();
      else
        ad->events.onAdFailedToLoad.invoke(r.error);
      break;
    case K::Opening:
      ad->phase = P::Showing;
      ad->loadedWhileShowing = false;
      ad->events.onAdOpening.invoke();
      break;
    case K::Closed:
      // A banner returns to Loaded, as does a full-screen advert whose replacement arrived
      // meanwhile; otherwise the advert becomes Shown and needs a new load.
      if (ad->phase == P::Showing)
        ad->phase = ad->kind == AdState::Kind::Banner || ad->loadedWhileShowing ? P::Loaded : P::Shown;
      ad->events.onAdClosed.invoke();
      break;
    case K::EarnedReward:
      ad->events.onUserEarnedReward.invoke(r.reward);
      break;
  }
}

void AdService::guiEnd() {
  if (Canvas2D* canvas = world_.service<Canvas2D>()) provider_->draw(*canvas);
}

}  // namespace platform::ads
