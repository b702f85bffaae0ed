#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsFixture.hpp"
#include "platform/core/RuntimePlatform.hpp"
#include "platform/core/Url.hpp"
#include "platform/net/WebClient.hpp"

namespace ads_test {

// An ads world that downloads for real (short timeouts) and records the addresses it would
// open instead of starting a browser.
struct PromoRig : AdsRig {
  std::vector<std::string> opened;

  PromoRig() {
    attachNet();
    platform::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~PromoRig() {
    platform::setUrlOpener([](const std::string&) {});
    platform::resetRunsOnAndroid();
  }
  void attachNet() {
    auto& net = platform::net::WebClient::of(*world);
    net.settings.connectTimeoutMs = 1000;
    net.settings.totalTimeoutMs = 1500;
  }
  void restartWithNet() {
    restartWithAds();
    attachNet();
  }
  // Frames (0.02 s of game time each, a few ms of real time apart) until `done` holds or
  // `seconds` of real time pass; the longest frame's wall time in milliseconds.
  double runUntil(const std::function<bool()>& done, double seconds = 8) {
    double longest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      const auto t0 = std::chrono::steady_clock::now();
      frames();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return longest;
  }
};

struct PromoTest : ::testing::Test, PromoRig {};

}  // namespace ads_test
