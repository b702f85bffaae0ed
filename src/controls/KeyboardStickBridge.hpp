#pragma once
#include <string>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/scene/Component.hpp"

// Lets a desktop player work the on-screen stick with keys or a gamepad stick: it moves the
// stick's handle as a finger would (pointer down, drags, up on its object), so every addition
// of the riding stick runs as with a touch.
class KeyboardStickBridge : public platform::Component {
 public:
  std::vector<std::string> leftKeys{"Left", "A"};
  std::vector<std::string> rightKeys{"Right", "D"};
  std::vector<std::string> leftButtons{"dpleft"};
  std::vector<std::string> rightButtons{"dpright"};
  // Gamepad axes driving the stick in proportion ("lefty" is +1 pushed down).
  std::string axisX = "leftx";
  std::string axisY = "lefty";
  // Gamepad stick travel 0..1 read as centred.
  float deadZone = 0.2f;

  // The pointer id of the bridge's presses: no finger (0..) and not the mouse (-1).
  static constexpr int kPointerId = -41;

  // The stick deflection the sources ask for now: x right, y up, each -1..1.
  platform::Vec2 wanted() const;
  bool holding() const { return holding_; }

  void onUpdate() override;
  void onDisable() override;

 private:
  enum class Phase { Down, Drag, Up };
  void send(Phase phase, platform::Vec2 deflection);
  bool holding_ = false;
  platform::Vec2 last_;
};
