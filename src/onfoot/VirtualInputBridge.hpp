#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

// Lets a desktop player press an on-screen button of the on-foot canvas with keys, mouse
// buttons or a gamepad: the button's object hears the pointer events a finger would give it,
// so it shows itself pressed and answers through the registry under its own name. Held while
// any source is held, and a click when the last one lets go. (The sticks take keys through
// platform::KeyStickBridge.)
class VirtualInputBridge : public platform::Component {
 public:
  // A gamepad axis past `threshold`: above it when threshold > 0, below it when < 0.
  struct AxisPress {
    std::string axis;
    float threshold = 0.5f;
  };
  std::vector<std::string> keys;            // SDL key names ("Space", "Left Shift")
  std::vector<int> mouseButtons;            // 1 right, 2 middle
  std::vector<std::string> gamepadButtons;  // SDL game controller names ("a", "leftshoulder")
  std::vector<AxisPress> gamepadAxes;

  // The pointer id of the bridge's events: neither a finger (0..) nor the mouse (-1).
  static constexpr int kPointerId = -40;

  bool holding() const { return holding_; }

  void onUpdate() override;
  void onDisable() override;

 private:
  bool buttonHeld() const;
  void send(void (platform::Component::*handler)(const platform::PointerEvent&));

  bool holding_ = false;
};
