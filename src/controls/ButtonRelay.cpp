/*
 * Writes the target's direction into its buttonPressed on a press, and clears it later only if
 * this relay set it.
 */
#include "controls/ButtonRelay.hpp"

void ButtonRelay::onPointerDown(const platform::PointerEvent&) {
  if (auto* t = target.get()) {
    t->buttonPressed = t->direction;
    holding_ = true;
  }
}

void ButtonRelay::onPointerUp(const platform::PointerEvent&) {
  if (auto* t = target.get(); t && holding_) t->buttonPressed = 0;
  holding_ = false;
}

void ButtonRelay::onDisable() {
  if (auto* t = target.get(); t && holding_) t->buttonPressed = 0;
  holding_ = false;
}
