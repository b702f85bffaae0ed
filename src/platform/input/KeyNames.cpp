#include "platform/input/KeyNames.hpp"

#include <SDL.h>

#include <strings.h>

namespace platform {

static_assert(SDL_CONTROLLER_BUTTON_MAX <= KeyNames::kMaxGamepadButtons);
static_assert(SDL_CONTROLLER_AXIS_MAX <= KeyNames::kMaxGamepadAxes);

namespace {
// SDL looks names up as C strings: "Up\0garbage" would read as "Up".
bool hasNul(std::string_view name) { return name.find('\0') != std::string_view::npos; }

bool equalsNoCase(std::string_view a, const char* b) {
  return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}
}  // namespace

std::string KeyNames::canonical(std::string_view name) {
  if (name.empty() || hasNul(name)) return {};
  if (equalsNoCase(name, "AC Back") || equalsNoCase(name, "Escape")) return "Escape";
  // Scancode names come from a static table; keycode lookups would need SDL's keyboard
  // initialised, which headless runs do not have.
  const std::string n(name);
  SDL_Scancode sc = SDL_GetScancodeFromName(n.c_str());
  if (sc == SDL_SCANCODE_UNKNOWN) return {};
  const char* canon = SDL_GetScancodeName(sc);
  if (!canon || !*canon) return {};
  if (sc == SDL_SCANCODE_AC_BACK) return "Escape";
  return canon;
}

std::string KeyNames::fromKeycode(int sdlKeycode) {
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  if (!name || !*name) return {};
  std::string c = canonical(name);
  // Layout keys without a scancode name (accented letters) keep SDL's own key name.
  return c.empty() ? std::string(name) : c;
}

int KeyNames::gamepadButton(std::string_view name) {
  if (hasNul(name)) return -1;
  const std::string n(name);
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

int KeyNames::gamepadAxis(std::string_view name) {
  if (hasNul(name)) return -1;
  const std::string n(name);
  SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(n.c_str());
  return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

std::string KeyNames::gamepadButtonName(int index) {
  const char* s = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(index));
  return s ? s : "";
}

std::string KeyNames::gamepadAxisName(int index) {
  const char* s = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(index));
  return s ? s : "";
}

}  // namespace platform
