/*
 * Escape has its own key-down test, but the pad button is compared with its state at the previous
 * call.
 */
#include "shell/BackKey.hpp"

#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

bool BackKey::pressed(const platform::World& world) {
  const platform::Input* input = world.service<platform::Input>();
  if (!input) return false;
  const bool pad = input->gamepadButton(padButton_);
  const bool padDown = pad && !padHeld_;
  padHeld_ = pad;
  return input->getKeyDown("Escape") || padDown;
}
