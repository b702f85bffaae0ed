#include "platform/render/WindowSystem.hpp"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.hpp"

namespace platform {

namespace {

bool executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

}  // namespace

WindowSystem::SessionBus WindowSystem::findSessionBus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return SessionBus::Named;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime &&
                                                           access((std::string(runtime) + "/bus").c_str(), F_OK) == 0)
    return SessionBus::RuntimeSocket;
  // libdbus runs dbus-launch from its own folder or the search path.
  if (executable("/usr/bin/dbus-launch")) return SessionBus::Autolaunch;
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      if (!folder.empty() && executable(std::string(folder) + "/dbus-launch")) return SessionBus::Autolaunch;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return SessionBus::None;
}

WindowSystem::WindowSystem() {
  // With no session bus to be found, libdbus would still fork the game to run a dbus-launch
  // that is not there (10-30 ms, and the fork stalls the other threads' allocations); an
  // address it does not know fails at once, as the launch would have. (None means the variable
  // is unset or empty: no one's address is replaced.)
  if (findSessionBus() == SessionBus::None) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    log::debug("Window: no D-Bus session bus to connect to");
  }
  started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  // Window::create reports a failure to start SDL.
  if (!started_) log::debug("Window: SDL events could not start early: {}", SDL_GetError());
}

WindowSystem::~WindowSystem() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace platform
