#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdProvider.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/ads/AdState.hpp"
#include "platform/render/Canvas2D.hpp"

namespace platform::ads {

// The advertising network of this build: no network at all. It serves test adverts that a
// player can see and a test can drive, each marked "Anúncio de teste" and saying whether it
// was served personalised or not (the request's "npa" extra):
//  - a banner of its size (320 x 50 dp) at the top or bottom of the screen, centred;
//  - a full-screen interstitial whose close button appears after closeDelaySeconds;
//  - a full-screen rewarded advert counting down rewardSeconds; watched to the end it pays
//    (the reward event) and says so; its close button is there from the start, and closing
//    it earlier pays nothing.
// Every load takes loadSeconds of real time; with failEveryLoad (or EMPINA_ADS_NO_NETWORK=1 in
// the environment, the no-network case a player can try) every load fails instead.
class OfflineAdProvider : public AdProvider {
 public:
  struct Settings {
    float loadSeconds = 1.5f;       // seconds from a request to its answer, >= 0
    bool failEveryLoad = false;
    float closeDelaySeconds = 2.0f;  // interstitial: seconds before its close button appears
    float rewardSeconds = 5.0f;     // rewarded: seconds to watch before it pays
  };
  // What was served, for tests and the log.
  struct Served {
    AdState::Kind kind;
    std::string unitId;
    bool nonPersonalised;
  };

  OfflineAdProvider();

  Settings& settings() { return settings_; }
  const std::vector<Served>& served() const { return served_; }

  void load(const std::shared_ptr<AdState>& ad) override;
  void show(const std::shared_ptr<AdState>& ad) override;
  void destroy(const std::shared_ptr<AdState>& ad) override;
  void update(const Frame& frame) override;
  void draw(Canvas2D& canvas) override;
  bool coversScreen() const override { return fullScreen_ != nullptr; }

  // The banners on screen, oldest first (drawn in that order, the newest on top).
  std::vector<const AdState*> bannersOnScreen() const;
  Rect bannerRect(const AdState& banner) const;
  // The full-screen advert showing, or nullptr.
  const AdState* fullScreen() const { return fullScreen_.get(); }
  float fullScreenSeconds() const { return shownFor_; }
  bool closeButtonVisible() const;
  bool rewardEarned() const { return rewarded_; }
  // The close button in screen pixels (top-left origin), laid out for the last frame.
  Rect closeButtonRect() const;
  // As if the player pressed the close button; nothing when it is not visible.
  void pressClose();

 private:
  struct PendingLoad {
    // Held, as the SDK holds a banner whose handle was dropped: it still shows once loaded.
    std::shared_ptr<AdState> ad;
    int generation;
    float remaining;
  };
  void report(const std::shared_ptr<AdState>& ad, AdService::Report::Kind kind);
  void handlePointers(const Frame& frame);
  void drawBanner(Canvas2D& canvas, const AdState& banner) const;
  void drawFullScreen(Canvas2D& canvas) const;

  Settings settings_;
  std::vector<PendingLoad> loads_;
  std::vector<std::shared_ptr<AdState>> banners_;
  std::shared_ptr<AdState> fullScreen_;
  bool fullScreenNonPersonalised_ = false;
  float shownFor_ = 0;
  bool rewarded_ = false;
  std::vector<Served> served_;
  Vec2 screen_{1280, 720};
  float dp_ = 1;
  int closePointer_ = -100;  // the pointer that went down on the close button
  std::vector<int> bannerPointers_;  // pointers that went down on a banner: the game does not get them
};

}  // namespace platform::ads
