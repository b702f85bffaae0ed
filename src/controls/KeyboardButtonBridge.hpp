#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

// Lets a desktop player press an on-screen button with keys or a gamepad: while any source is
// held, the button's object hears a pointer press (its MobileButtonHandler holds, its Button
// shows itself pressed), and a release when the last source lets go.
class KeyboardButtonBridge : public platform::Component {
 public:
  // A gamepad axis past `threshold`: above it when threshold > 0, below it when < 0.
  struct AxisPress {
    std::string axis;
    float threshold = 0.5f;
  };
  // SDL key names ("Up", "W", "Left Shift").
  std::vector<std::string> keys;
  // SDL game controller buttons ("a", "dpleft").
  std::vector<std::string> gamepadButtons;
  std::vector<AxisPress> gamepadAxes;
  // Also a click when the last source lets go, for buttons that act on a click (a camera switch).
  bool clickOnRelease = false;

  // The pointer id of the bridge's presses: no finger (0..) and not the mouse (-1).
  static constexpr int kPointerId = -40;

  bool holding() const { return holding_; }

  void onUpdate() override;
  void onDisable() override;

 private:
  bool sourceHeld() const;
  void send(bool down);
  bool holding_ = false;
};
