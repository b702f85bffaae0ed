#pragma once
#include <string>

namespace platform {
class World;
}

// The back key of every screen: Escape (a phone's back key arrives as Escape) or a gamepad's
// button `padButton` going down this frame. Riding scenes use the pad's "back" button, since B
// brakes there.
class BackKey {
 public:
  explicit BackKey(std::string padButton = "b") : padButton_(std::move(padButton)) {}
  // True on the frame the key goes down; call once a frame.
  bool pressed(const platform::World& world);

 private:
  std::string padButton_;
  bool padHeld_ = false;
};
