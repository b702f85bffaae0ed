#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// Lets a desktop player press an on-screen button with keys or a gamepad: while any source is
// held, the button's object hears a pointer press (its MobileButtonHandler holds, its Button
// shows itself pressed), and a release when the last source lets go.
//
// The bridge may sit on another object than its button: a button that a HUD tab can
// hide keeps its keys that way (pressInstead). A source held while the target is hidden calls `onHiddenPress`
// once (the HUD shows the button's group again) and presses the button as soon as it is shown.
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
  std::function<void()> onHiddenPress;

  // Presses `button` instead of the bridge's own object (gone with it once it is destroyed).
  void pressInstead(platform::GameObject& button) {
    target_ = &button;
    hasTarget_ = true;
  }
  // Also a click when the last source lets go, for buttons that act on a click (a camera switch).
  bool clickOnRelease = false;

  // The pointer id of the bridge's presses: no finger (0..) and not the mouse (-1).
  static constexpr int kPointerId = -40;

  bool holding() const { return holding_; }

  void onUpdate() override;
  void onDisable() override;

 private:
  bool sourceHeld() const;
  platform::GameObject* targetObject();
  void send(bool down);
  platform::Ref<platform::GameObject> target_;
  bool hasTarget_ = false;
  bool holding_ = false;
  // The press reached the target (it was shown when the source went down, or since).
  bool delivered_ = false;
};
