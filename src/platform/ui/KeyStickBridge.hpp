#pragma once
#include <string>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

// Lets a desktop player work an on-screen stick with keys, gamepad buttons or a gamepad stick:
// it moves the stick's handle as a finger would (pointer down, drags, up on its own object),
// so the stick answers exactly as it does to a touch.
//
// Each axis follows its keys and pad buttons while one is held (opposite ones cancel); the
// pad's stick, past its dead zone, drives the axes no key holds.
class KeyStickBridge : public Component {
 public:
  // SDL key names ("Left", "A").
  std::vector<std::string> leftKeys, rightKeys, upKeys, downKeys;
  // SDL game controller buttons ("dpleft").
  std::vector<std::string> leftButtons, rightButtons, upButtons, downButtons;
  // Gamepad axes driving the stick in proportion ("leftx", "lefty"; the pad's y is +1 pushed down).
  std::string padAxisX, padAxisY;
  // Pad stick travel 0..1 read as centred.
  float padDeadZone = 0.2f;
  // Keeps the deflection inside the unit circle (a diagonal of two keys gives 0.71 on each
  // axis); otherwise each axis is only limited to -1..1.
  bool roundTravel = true;

  // The pointer id of the bridge's presses: no finger (0..) and not the mouse (-1).
  static constexpr int kPointerId = -41;

  // The stick deflection the sources ask for now: x right, y up.
  Vec2 wanted() const;
  bool holding() const { return holding_; }

  void onUpdate() override;
  void onDisable() override;

 private:
  enum class Phase { Down, Drag, Up };
  void send(Phase phase, Vec2 deflection);
  bool holding_ = false;
  Vec2 last_;
};

}  // namespace platform
