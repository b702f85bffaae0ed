#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Only web pages (http, https) and app-store addresses (market://) are opened.
bool isOpenableUrl(std::string_view url);
// Opens the address in the system browser (xdg-open on the desktop; a market:// address opens the
// store app on a phone) and logs what it opens; anything else is refused with a log line.
bool openUrl(std::string_view url);
// Replaces the launcher (tests record the addresses instead of starting a browser).
void setUrlOpener(std::function<void(const std::string&)> opener);

}  // namespace platform
