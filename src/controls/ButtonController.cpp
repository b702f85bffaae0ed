/*
 * Switches the referenced object off on pointer down and on at pointer up, whatever its state was
 * before; an unset reference is logged at start.
 */
#include "controls/ButtonController.hpp"

#include "platform/core/Log.hpp"

void ButtonController::onStart() {
  if (!objectToToggle) platform::log::error("O objectToToggle não foi atribuído ao ButtonController.");
}

void ButtonController::onPointerDown(const platform::PointerEvent&) {
  if (platform::GameObject* g = objectToToggle.get()) g->setActive(false);
}

void ButtonController::onPointerUp(const platform::PointerEvent&) {
  if (platform::GameObject* g = objectToToggle.get()) g->setActive(true);
}
