#pragma once
#include <string>

#include "platform/input/Touch.hpp"

namespace platform {

// One timed line of an input script or recording.
struct InputEvent {
  enum class Kind { Key, Finger, GamepadButton, GamepadAxis };
  double t = 0;  // seconds of game time
  Kind kind = Kind::Key;
  std::string name;  // Key, GamepadButton, GamepadAxis: the canonical control name
  bool down = false;  // Key, GamepadButton
  int finger = 0;     // Finger: its id; -1 is the mouse's left button
  TouchPhase phase = TouchPhase::Began;  // Finger: Began, Moved, Ended or Canceled
  bool hasPosition = true;  // an "up" line may leave the position out (the last one is kept)
  double x = 0, y = 0;      // Finger: 0..1 across the window from its top-left corner
  float value = 0;          // GamepadAxis: -1..1 (triggers 0..1)
};

}  // namespace platform
