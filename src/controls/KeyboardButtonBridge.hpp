#pragma once
#include <string>
#include <vector>

#include "controls/MobileButtonHandler.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// Lets a desktop player press an on-screen button with keys or a gamepad: while any source is
// held, the button's object hears a pointer press (its MobileButtonHandler holds, its Button
// shows itself pressed), and a release when the last source lets go.
//
// The bridge may sit on another object than its button: a button that a HUD tab can hide keeps
// its keys that way (pressInstead). While the button is hidden the bridge presses the first
// shown of its on-screen copies, or else, while `holdPanel` is shown (a tab hid the button, not
// the whole panel), holds `hiddenHandler` directly: the key works whatever tab is chosen.
// With the panel hidden too the key waits, and presses the button once it is shown.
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
  // Pressed instead of a hidden target: the first of these that is shown.
  std::vector<platform::Ref<platform::GameObject>> copies;
  // Held directly while neither the target nor a copy is shown but `holdPanel` is.
  platform::Ref<TarvoScripts::MobileButtonHandler> hiddenHandler;
  platform::Ref<platform::GameObject> holdPanel;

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
  // The shown object a held source presses now: the target, else a copy; null if none is shown.
  platform::GameObject* shownTarget();
  void send(platform::GameObject& g, bool down);
  void holdDirect(bool hold);
  platform::Ref<platform::GameObject> target_;
  bool hasTarget_ = false;
  bool holding_ = false;
  // The object that heard the press (shown when the source went down, or since); null if none.
  platform::Ref<platform::GameObject> pressed_;
  bool holdingDirect_ = false;
};
