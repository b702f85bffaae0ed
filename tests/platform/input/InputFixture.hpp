#pragma once
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace platform::test {

// A headless world with a 1000 x 800 screen and its Input service.
struct InputWorld {
  Screen screen{1000, 800, 96.0f};
  World world;
  Input& input;
  InputWorld() : input((world.provide(&screen), world.ensure<Input>())) {}
  void frame(float dt = 0.02f) { world.frame(dt); }
};

}  // namespace platform::test
