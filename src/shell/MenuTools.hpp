#pragma once
#include <string>

#include "platform/scene/Component.hpp"

// The menu's command holder, bound to buttons. Its store and web links live in
// MenuToolsLinks.cpp.
class MenuTools : public platform::Component {
 public:
  // Store and web links (MenuToolsLinks.cpp).
  // Opens the store page of package `id`: the store app on Android ("market://details?id="),
  // the store's web page elsewhere. An id that is not a package identifier is refused.
  void OpenGooglePlay(const std::string& id);
  void RateAPP(const std::string& id);
  // Opens `url` in the system browser.
  void OpenURL(const std::string& url);
  // The address OpenGooglePlay opens for `id` on this platform.
  static std::string storePageAddress(const std::string& id);
};
