#pragma once
#include <map>
#include <string>

#include "platform/ui/Signal.hpp"

namespace platform::ads {

// What an advert request carries to the network. A default request has no extras; the one
// extra the game sets is "npa" = "1", which asks for a non-personalised advert (the player
// declined personalised adverts).
struct AdRequest {
  std::map<std::string, std::string> extras;

  static AdRequest defaultRequest() { return {}; }
  static AdRequest nonPersonalised() { return {{{"npa", "1"}}}; }
  bool isNonPersonalised() const {
    auto it = extras.find("npa");
    return it != extras.end() && it->second == "1";
  }
};

// Banner sizes in density-independent pixels (160 dp to the inch).
struct AdSize {
  int width = 320;
  int height = 50;
  static constexpr AdSize banner() { return {320, 50}; }
};

// Screen pixels per dp on a screen of `dpi`. Phones never go below 1 px per dp in practice; a
// desktop monitor's 96 dpi would make a banner too small to read.
inline float pixelsPerDp(float dpi) { return dpi / 160.0f > 1.0f ? dpi / 160.0f : 1.0f; }

enum class AdPosition { Top, Bottom };

struct AdError {
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// The events of one advert. They are always delivered on the main thread, at the input step of
// a frame (see AdService), whatever thread the provider reported them on.
struct AdEvents {
  Signal<> onAdLoaded;
  Signal<const AdError&> onAdFailedToLoad;
  Signal<> onAdOpening;
  Signal<> onAdClosed;
  Signal<const Reward&> onUserEarnedReward;
};

}  // namespace platform::ads
