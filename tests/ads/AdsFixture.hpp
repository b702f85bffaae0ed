#pragma once
#include "platform/ads/AdService.hpp"
#include "platform/ads/OfflineAdProvider.hpp"
#include "shell/ShellFixture.hpp"

namespace ads_test {

// A shell world (store, input) with the advert service in its place in the frame, serving
// test adverts through the offline provider.
struct AdsRig : shell_test::ShellRig {
  platform::ads::OfflineAdProvider* ads = nullptr;

  AdsRig() { attachAds(); }
  void attachAds() {
    platform::ads::AdService::of(*world);
    ads = world->service<platform::ads::AdService>()->providerAs<platform::ads::OfflineAdProvider>();
  }
  void restartWithAds() {
    restart();
    attachAds();
  }
  // Frames of 0.02 s until `seconds` have passed.
  void wait(double seconds) { frames(int(seconds / 0.02 + 0.5)); }
  // A finger tap (down one frame, up the next) at a point in pixels.
  void tap(platform::Vec2 at) {
    input->injectFingerPixels(3, platform::TouchPhase::Began, at);
    frames();
    input->injectFingerPixels(3, platform::TouchPhase::Ended, at);
    frames();
  }
  void tapClose() { tap(ads->closeButtonRect().center()); }
};

struct AdsTest : ::testing::Test, AdsRig {};

}  // namespace ads_test
