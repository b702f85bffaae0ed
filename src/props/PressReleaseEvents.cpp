#include "props/PressReleaseEvents.hpp"

void PressReleaseEvents::onPointerDown(const platform::PointerEvent&) {
  if (pointers_++ == 0) onPress.invoke();
}

void PressReleaseEvents::onPointerUp(const platform::PointerEvent&) {
  if (pointers_ == 0) return;
  if (--pointers_ == 0) onRelease.invoke();
}

void PressReleaseEvents::onDisable() {
  // A hidden button can hear no release: let go of what it held.
  if (pointers_ > 0) {
    pointers_ = 0;
    onRelease.invoke();
  }
}
