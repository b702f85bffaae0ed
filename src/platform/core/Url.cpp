/*
 * Checks an address against a short list of schemes and hands it to a replaceable opener, which by
 * default launches xdg-open. The check comes before the opener runs, so a replacement set through
 * setUrlOpener gets only addresses that passed.
 */
#include "platform/core/Url.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/Log.hpp"

extern char** environ;

namespace platform {

namespace {
std::function<void(const std::string&)>& opener() {
  static std::function<void(const std::string&)> f = [](const std::string& url) {
    // No shell: the address is one argument of xdg-open.
    pid_t pid;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
      log::warn("Could not start the system browser for {}", url);
      return;
    }
    // Reaped off the main thread so the launcher neither blocks the frame nor lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  };
  return f;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool isOpenableUrl(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ') return false;
  for (std::string_view p : {"http://", "https://", "market://"})
    if (startsWithNoCase(url, p) && url.size() > p.size()) return true;
  return false;
}

bool openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log::warn("Refused to open the address \"{}\": only http, https and market addresses are opened", url);
    return false;
  }
  log::info("Opening {}", url);
  opener()(std::string(url));
  // True means the address was handed over; a failed launch in the default opener is only logged.
  return true;
}

// `f` must hold a callable: calling an empty one makes openUrl throw std::bad_function_call.
void setUrlOpener(std::function<void(const std::string&)> f) { opener() = std::move(f); }

}  // namespace platform
