/*
 * Builds a store address for the current platform and opens it, or opens a given address directly.
 * The package check sits in OpenGooglePlay, and RateAPP goes through it as well.
 */
#include "ads/BuildSettings.hpp"
#include "ads/PromoLinks.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/RuntimePlatform.hpp"
#include "platform/core/Url.hpp"
#include "shell/MenuTools.hpp"

// Appends the id unescaped, so a caller that opens the result must check the id first, as
// OpenGooglePlay does.
std::string MenuTools::storePageAddress(const std::string& id) {
  if (platform::runsOnAndroid()) return "market://details?id=" + id;
  return std::string("https://") + build_settings::kStoreWebHost + "/store/apps/details?id=" + id;
}

void MenuTools::OpenGooglePlay(const std::string& id) {
  // The id lands in the address's query: only a package identifier may go there.
  if (!isPackageId(id)) {
    platform::log::warn("Not opening the store page of \"{}\": not a package identifier", id);
    return;
  }
  platform::openUrl(storePageAddress(id));
}

void MenuTools::RateAPP(const std::string& id) { OpenGooglePlay(id); }

void MenuTools::OpenURL(const std::string& url) { platform::openUrl(url); }
