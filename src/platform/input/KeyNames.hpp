#pragma once
#include <string>
#include <string_view>

namespace platform {

// Key and gamepad control names as SDL spells them ("Up", "Left Shift", "Return", "Escape", "R",
// "F1", "Space"; gamepad buttons "a", "start", "dpup"...; axes "leftx", "righttrigger"...).
// Lookups ignore letter case and need no initialised SDL.
class KeyNames {
 public:
  // The one spelling a key is stored under, or "" when SDL knows no such key. The device back
  // key ("AC Back") is Escape, as phones expect.
  static std::string canonical(std::string_view name);
  // The canonical name of the key an SDL keycode stands for ("" when it has none).
  static std::string fromKeycode(int sdlKeycode);

  // 0.. for a known gamepad button or axis, -1 when unknown.
  static int gamepadButton(std::string_view name);
  static int gamepadAxis(std::string_view name);
  static std::string gamepadButtonName(int index);
  static std::string gamepadAxisName(int index);
  static constexpr int kMaxGamepadButtons = 32;
  static constexpr int kMaxGamepadAxes = 8;
};

}  // namespace platform
