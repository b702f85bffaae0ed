/*
 * Invokes onClick once per click or direct press() while interactable, active and enabled.
 */
#include "platform/ui/Button.hpp"

namespace platform {

void Button::onPointerClick(const PointerEvent&) { press(); }

void Button::press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke();
}

}  // namespace platform
