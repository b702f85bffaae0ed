#pragma once
#include <memory>

#include "platform/core/Vec2.hpp"

namespace platform {
class Canvas2D;
class Input;
}  // namespace platform

namespace platform::ads {

struct AdState;
class AdService;

// The advertising network behind the SDK's handles. Calls come on the main thread; a provider
// reports what happened through AdService::post (from any thread), and the service applies
// it to the advert and raises its events at the next frame's input step.
class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // The service the provider reports to; set once before any other call.
  virtual void attach(AdService& service) { service_ = &service; }
  // Starts loading ad->request (ad->loadGeneration names this load in the reports).
  virtual void load(const std::shared_ptr<AdState>& ad) = 0;
  // Shows a loaded advert; a provider ignores a show for an advert that is not loaded.
  virtual void show(const std::shared_ptr<AdState>& ad) = 0;
  virtual void destroy(const std::shared_ptr<AdState>& ad) = 0;
  // What the provider gets once a frame, at the input step.
  struct Frame {
    float unscaledDt = 0;  // seconds; adverts run on while the game is paused
    Input* input = nullptr;
    Vec2 screenSize{1280, 720};  // pixels
    float pixelsPerDp = 1;       // screen pixels per density-independent pixel
  };
  virtual void update(const Frame& /*frame*/) {}
  // Draws whatever is on screen, over the game, laid out for the last update's frame.
  virtual void draw(Canvas2D& /*canvas*/) {}
  // True while a full-screen advert covers the game (the game's UI then gets no pointers).
  virtual bool coversScreen() const { return false; }

 protected:
  AdService* service_ = nullptr;
};

}  // namespace platform::ads
