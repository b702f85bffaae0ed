/*
 * Simulates an advert network with timers and drawn placeholders. load queues a countdown; update
 * runs it down, posts the result and puts a loaded banner on screen, while show fills the single
 * full-screen slot. Results go back through the service's queue, so an advert's phase lags behind
 * this class's own lists until the service applies them. update must run before draw, since
 * drawing and hit tests share the screen size and scale it stores.
 */
#include "platform/ads/OfflineAdProvider.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/input/Input.hpp"

namespace platform::ads {

namespace {
using Kind = AdState::Kind;
using RK = AdService::Report::Kind;

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded";
  }
  return "?";
}
// Untranslated: the log line uses it as it is, the advert shows it translated.
const char* servedAs(bool nonPersonalised) { return nonPersonalised ? N_("não personalizado") : N_("personalizado"); }
}  // namespace

OfflineAdProvider::OfflineAdProvider() {
  const char* env = std::getenv("EMPINA_ADS_NO_NETWORK");
  // Only the exact value 1 turns every load into a failure; unset or anything else leaves the
  // setting alone.
  if (env && std::strcmp(env, "1") == 0) settings_.failEveryLoad = true;
}

void OfflineAdProvider::report(const std::shared_ptr<AdState>& ad, RK kind) {
  AdService::Report r;
  r.ad = ad;
  r.kind = kind;
  // Lets the service discard the answer if the advert is loaded again before it is applied.
  r.loadGeneration = ad->loadGeneration;
  if (kind == RK::FailedToLoad) r.error.message = "No fill: the test network is offline";
  if (kind == RK::EarnedReward) r.reward = {"Reward", 1};
  service_->post(std::move(r));
}

void OfflineAdProvider::load(const std::shared_ptr<AdState>& ad) {
  // A repeated load restarts the wait, leaving at most one pending entry per advert.
  std::erase_if(loads_, [&](const PendingLoad& l) { return l.ad == ad; });
  loads_.push_back({ad, ad->loadGeneration, std::max(0.0f, settings_.loadSeconds)});
  log::debug("Test adverts: {} \"{}\" requested ({})", kindName(ad->kind), ad->unitId,
             servedAs(ad->request.isNonPersonalised()));
}

void OfflineAdProvider::show(const std::shared_ptr<AdState>& ad) {
  if (ad->kind == Kind::Banner) return;  // banners show themselves once loaded
  // The slot is checked as well as the phase, because a second show in the same frame would still
  // find the phase Loaded until the Opening report is applied.
  if (ad->phase != AdState::Phase::Loaded || fullScreen_) {
    log::debug("Test adverts: show of {} \"{}\" ignored, it is not ready", kindName(ad->kind), ad->unitId);
    return;
  }
  fullScreen_ = ad;
  fullScreenNonPersonalised_ = ad->request.isNonPersonalised();
  shownFor_ = 0;
  rewarded_ = false;
  // No pointer holds the close button yet, so a finger already down when the advert opens cannot
  // close it by lifting.
  closePointer_ = -100;
  served_.push_back({ad->kind, ad->unitId, fullScreenNonPersonalised_});
  report(ad, RK::Opening);
}

void OfflineAdProvider::destroy(const std::shared_ptr<AdState>& ad) {
  std::erase(banners_, ad);
  std::erase_if(loads_, [&](const PendingLoad& l) { return l.ad == ad; });
  if (fullScreen_ == ad) fullScreen_.reset();
}

void OfflineAdProvider::update(const Frame& frame) {
  screen_ = frame.screenSize;
  dp_ = frame.pixelsPerDp;
  // The index moves on only when an entry stays; after an erase the next entry has slid into the
  // same place.
  for (size_t i = 0; i < loads_.size();) {
    PendingLoad& l = loads_[i];
    l.remaining -= frame.unscaledDt;
    // A copy of the handle, because l no longer refers to this entry once it is erased below.
    std::shared_ptr<AdState> ad = l.ad;
    if (ad->loadGeneration != l.generation) {
      loads_.erase(loads_.begin() + long(i));
      continue;
    }
    if (l.remaining > 0) {
      ++i;
      continue;
    }
    loads_.erase(loads_.begin() + long(i));
    if (settings_.failEveryLoad) {
      report(ad, RK::FailedToLoad);
      continue;
    }
    report(ad, RK::Loaded);
    if (ad->kind == Kind::Banner) {
      // A banner that loads again keeps its place; a new one goes on top.
      if (std::find(banners_.begin(), banners_.end(), ad) == banners_.end()) banners_.push_back(ad);
      served_.push_back({ad->kind, ad->unitId, ad->request.isNonPersonalised()});
    }
  }
  if (fullScreen_) {
    shownFor_ += frame.unscaledDt;
    // The flag makes the reward a single event per showing. Pointers are handled after this, so a
    // close in the frame that reaches rewardSeconds still earns it, and its report precedes
    // Closed.
    if (fullScreen_->kind == Kind::Rewarded && !rewarded_ && shownFor_ >= settings_.rewardSeconds) {
      rewarded_ = true;
      report(fullScreen_, RK::EarnedReward);
    }
  }
  handlePointers(frame);
}

void OfflineAdProvider::handlePointers(const Frame& frame) {
  if (!frame.input) return;
  // Ids are collected here and claimed after the loop, so claiming cannot disturb the actions
  // being walked.
  std::vector<int> claimed;
  for (const PointerAction& a : frame.input->pointerActions()) {
    if (fullScreen_) {
      const bool onClose = closeButtonVisible() && closeButtonRect().contains(a.position);
      if (a.kind == PointerAction::Kind::Down && onClose) closePointer_ = a.pointerId;
      // Closing takes a down and an up of the same pointer, both on the button; sliding off before
      // lifting cancels it.
      if (a.kind == PointerAction::Kind::Up && a.pointerId == closePointer_) {
        closePointer_ = -100;
        if (onClose) pressClose();
      }
      continue;
    }
    // A banner is a view of its own on top of the game: a touch that lands on it stays with it.
    auto held = std::find(bannerPointers_.begin(), bannerPointers_.end(), a.pointerId);
    // A touch that began on a banner is claimed on each of its actions, even after sliding off,
    // until it lifts or is cancelled.
    if (held != bannerPointers_.end()) {
      claimed.push_back(a.pointerId);
      if (a.kind == PointerAction::Kind::Up || a.kind == PointerAction::Kind::Cancel) bannerPointers_.erase(held);
      continue;
    }
    if (a.kind != PointerAction::Kind::Down) continue;
    // A tap on a banner opens the advertiser's page; offline there is none, so it closes at once.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
      // Banners are tried from the last one added, which is drawn on top, and the first hit ends
      // the search so that overlapping banners do not both open.
      if (!bannerRect(**it).contains(a.position)) continue;
      log::info("Test adverts: banner \"{}\" tapped", (*it)->unitId);
      // Applied in posting order, these take the banner to Showing and back to Loaded.
      report(*it, RK::Opening);
      report(*it, RK::Closed);
      bannerPointers_.push_back(a.pointerId);
      claimed.push_back(a.pointerId);
      break;
    }
  }
  for (int id : claimed) frame.input->claimPointerActions(id);
}

bool OfflineAdProvider::closeButtonVisible() const {
  if (!fullScreen_) return false;
  // A rewarded advert can be closed from the start, at the cost of the reward; an interstitial
  // must first stay up for closeDelaySeconds.
  return fullScreen_->kind == Kind::Rewarded || shownFor_ >= settings_.closeDelaySeconds;
}

Rect OfflineAdProvider::closeButtonRect() const {
  const float size = 48 * dp_;
  const float margin = 16 * dp_;
  // Top-right corner: on a screen 1280 wide at 1 pixel per dp, x is 1280 - 48 - 16 = 1216 and y is
  // 16.
  return {screen_.x - size - margin, margin, size, size};
}

void OfflineAdProvider::pressClose() {
  if (!closeButtonVisible()) return;
  std::shared_ptr<AdState> ad = std::move(fullScreen_);
  fullScreen_.reset();
  log::info("Test adverts: {} \"{}\" closed after {:.1f} s{}", kindName(ad->kind), ad->unitId, shownFor_,
            ad->kind == Kind::Rewarded ? (rewarded_ ? ", reward earned" : ", no reward") : "");
  report(ad, RK::Closed);
}

std::vector<const AdState*> OfflineAdProvider::bannersOnScreen() const {
  std::vector<const AdState*> out;
  for (const auto& b : banners_) out.push_back(b.get());
  return out;
}

Rect OfflineAdProvider::bannerRect(const AdState& banner) const {
  const float w = float(banner.size.width) * dp_;
  const float h = float(banner.size.height) * dp_;
  const float y = banner.position == AdPosition::Top ? 0 : screen_.y - h;
  // Centred across the screen: at 1 pixel per dp a 320 by 50 banner on 1280 by 720 starts at x
  // 480, and y is 0 at the top or 670 at the bottom.
  return {(screen_.x - w) * 0.5f, y, w, h};
}

void OfflineAdProvider::draw(Canvas2D& canvas) {
  for (const auto& b : banners_) drawBanner(canvas, *b);
  if (fullScreen_) drawFullScreen(canvas);
}

void OfflineAdProvider::drawBanner(Canvas2D& canvas, const AdState& banner) const {
  const Rect r = bannerRect(banner);
  canvas.drawRect(r, Color(0.98f, 0.80f, 0.18f));
  // Inset by 2 dp per side, leaving the first rectangle visible as a border.
  canvas.drawRect({r.x + 2 * dp_, r.y + 2 * dp_, r.width - 4 * dp_, r.height - 4 * dp_}, Color(0.12f, 0.12f, 0.16f));
  const float pad = 8 * dp_;
  const Rect text{r.x + pad, r.y, r.width - 2 * pad, r.height};
  canvas.drawText(tr("Anúncio de teste"), text, 16 * dp_, Color(1, 1, 1), TextAlign::MiddleLeft);
  canvas.drawText(tr(servedAs(banner.request.isNonPersonalised())), text, 12 * dp_, Color(0.98f, 0.80f, 0.18f),
                  TextAlign::MiddleRight);
}

void OfflineAdProvider::drawFullScreen(Canvas2D& canvas) const {
  const Vec2 s = screen_;
  const bool rewarded = fullScreen_->kind == Kind::Rewarded;
  canvas.drawRect({0, 0, s.x, s.y}, rewarded ? Color(0.10f, 0.22f, 0.16f) : Color(0.10f, 0.12f, 0.24f));
  const Rect card{s.x * 0.15f, s.y * 0.2f, s.x * 0.7f, s.y * 0.6f};
  canvas.drawRect(card, Color(1, 1, 1, 0.08f), nullptr, 24 * dp_);
  canvas.drawText(tr("Anúncio de teste"), {card.x, card.y + card.height * 0.08f, card.width, card.height * 0.25f},
                  40 * dp_, Color(1, 1, 1), TextAlign::MiddleCenter);
  const std::string kind = tr(rewarded ? N_("Vídeo premiado") : N_("Intersticial")) + " · " +
                           tr(servedAs(fullScreenNonPersonalised_));
  canvas.drawText(kind, {card.x, card.y + card.height * 0.33f, card.width, card.height * 0.15f}, 20 * dp_,
                  Color(0.98f, 0.80f, 0.18f), TextAlign::MiddleCenter);
  // A make-believe app offer, so the advert reads as one: icon, name, stars, install pill.
  const float icon = card.height * 0.2f;
  const Rect iconRect{card.x + card.width * 0.5f - icon * 2.2f, card.y + card.height * 0.5f, icon, icon};
  canvas.drawRect(iconRect, rewarded ? Color(0.3f, 0.8f, 0.45f) : Color(0.35f, 0.5f, 0.95f), nullptr, icon * 0.22f);
  canvas.drawText("A", iconRect, icon * 0.6f, Color(1, 1, 1), TextAlign::MiddleCenter);
  const Rect nameRect{iconRect.x + icon * 1.25f, iconRect.y, card.width * 0.4f, icon * 0.5f};
  canvas.drawText(tr("App de teste"), nameRect, 20 * dp_, Color(1, 1, 1), TextAlign::MiddleLeft);
  canvas.drawText("\u2605\u2605\u2605\u2605\u2605", {nameRect.x, nameRect.y + icon * 0.5f, nameRect.width, icon * 0.5f},
                  16 * dp_, Color(0.98f, 0.80f, 0.18f), TextAlign::MiddleLeft);
  const Rect line{card.x, card.y + card.height * 0.74f, card.width, card.height * 0.12f};
  if (rewarded) {
    // {} is the whole seconds left.
    std::string msg = rewarded_ ? tr("Recompensa ganha!")
                                : fmt::format(fmt::runtime(tr("Recompensa em {} s")),
                                              int(std::ceil(settings_.rewardSeconds - shownFor_)));
    canvas.drawText(msg, line, 24 * dp_, Color(1, 1, 1), TextAlign::MiddleCenter);
    // The floor of 0.001 avoids dividing by zero when rewardSeconds is 0, and the clamp holds the
    // bar at full once the time has passed.
    const float f = std::clamp(shownFor_ / std::max(0.001f, settings_.rewardSeconds), 0.0f, 1.0f);
    const Rect bar{card.x + card.width * 0.1f, card.y + card.height * 0.88f, card.width * 0.8f, 10 * dp_};
    canvas.drawRect(bar, Color(1, 1, 1, 0.2f), nullptr, 5 * dp_);
    canvas.drawRect({bar.x, bar.y, bar.width * f, bar.height}, Color(0.3f, 0.85f, 0.45f), nullptr, 5 * dp_);
  } else if (!closeButtonVisible()) {
    // Rounded up, so 1.2 s left reads 2 and the text does not reach 0 before the button appears.
    canvas.drawText(fmt::format(fmt::runtime(tr("Fechar em {} s")), int(std::ceil(settings_.closeDelaySeconds - shownFor_))),
                    line, 20 * dp_, Color(1, 1, 1, 0.7f), TextAlign::MiddleCenter);
  }
  if (closeButtonVisible()) {
    const Rect c = closeButtonRect();
    canvas.drawCircle(c.center(), c.width * 0.5f, Color(0, 0, 0, 0.6f));
    canvas.drawText("X", c, 24 * dp_, Color(1, 1, 1), TextAlign::MiddleCenter);
  }
}

}  // namespace platform::ads
