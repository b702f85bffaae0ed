/*
 * Pointer events change the held flag and the tint at once, and onUpdate then turns that flag into
 * one-frame edges by counting the updates it has lasted.
 */
#include "onfoot/VirtualButton.hpp"

#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/scene/GameObject.hpp"

void VirtualButton::onStart() {
  image = gameObject().getComponent<platform::Image>();
  if (platform::Image* img = image.get()) normalColor = img->color;
  VirtualInputRegistry::RegisterButton(inputName, this);
}

void VirtualButton::onPointerDown(const platform::PointerEvent&) {
  if (platform::Image* img = image.get()) img->color = pressColor;
  pressed = true;
}

void VirtualButton::onPointerUp(const platform::PointerEvent&) {
  if (platform::Image* img = image.get()) img->color = normalColor;
  pressed = false;
}

void VirtualButton::onUpdate() {
  if (pressed) {
    if (downThisFrame)
      downThisFrame = false;
    else if (heldFrames == 0)
      downThisFrame = true;
    ++heldFrames;
  } else {
    // heldFrames is still nonzero on the first update after a hold, which raises the up flag;
    // zeroing it below keeps later updates from raising it again.
    if (upThisFrame)
      upThisFrame = false;
    else if (heldFrames != 0)
      upThisFrame = true;
    heldFrames = 0;
    downThisFrame = false;
  }
}

void VirtualButton::onDisable() {
  if (pressed) onPointerUp({});
}
