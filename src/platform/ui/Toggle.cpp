/*
 * Keeps the graphic's enabled state in step with the switch; clicks go through setIsOn, so they
 * notify listeners.
 */
#include "platform/ui/Toggle.hpp"

namespace platform {

void Toggle::onStart() {
  Selectable::onStart();
  showGraphic();
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  showGraphic();
  // Comes last, so listeners already see the new state and graphic.
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) setIsOn(!isOn_);
}

}  // namespace platform
