#pragma once
#include <string>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/scene/Component.hpp"

// Lets a desktop player work an on-screen control of the on-foot canvas with keys, mouse
// buttons or a gamepad: the control's object hears the pointer events a finger would give it,
// so it shows itself pressed and answers through the registry under its own names. On a
// button: held while any source is held, and a click when the last one lets go. On a stick: the direction keys and a pad stick push
// the knob.
class VirtualInputBridge : public platform::Component {
 public:
  // A gamepad axis past `threshold`: above it when threshold > 0, below it when < 0.
  struct AxisPress {
    std::string axis;
    float threshold = 0.5f;
  };
  // Buttons.
  std::vector<std::string> keys;            // SDL key names ("Space", "Left Shift")
  std::vector<int> mouseButtons;            // 1 right, 2 middle
  std::vector<std::string> gamepadButtons;  // SDL game controller names ("a", "leftshoulder")
  std::vector<AxisPress> gamepadAxes;
  // Sticks.
  std::vector<std::string> upKeys, downKeys, leftKeys, rightKeys;
  std::string padAxisX, padAxisY;  // e.g. "leftx", "lefty" (down +1 on the pad)
  float padDeadZone = 0.2f;

  // The pointer id of the bridge's events: neither a finger (0..) nor the mouse (-1).
  static constexpr int kPointerId = -40;

  bool holding() const { return holding_; }

  void onUpdate() override;
  void onDisable() override;

 private:
  enum class Phase { Down, Drag, Up, Click };
  bool isStick() const;
  bool buttonHeld() const;
  platform::Vec2 stickWanted() const;
  void send(Phase phase, platform::Vec2 deflection);

  bool holding_ = false;
  platform::Vec2 last_;
};
