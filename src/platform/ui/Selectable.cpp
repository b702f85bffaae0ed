/*
 * Tracks which pointers hold a control and tints its graphic to match. Pointer events tint at
 * once, and each late update tints again, which picks up changes to the public fields.
 */
#include "platform/ui/Selectable.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/PointerEvent.hpp"

namespace platform {

void Selectable::onStart() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
  applyTint();
}

void Selectable::onDisable() {
  // Forgets held pointers, so the control is not still pressed when enabled again.
  pointers_.value.clear();
  if (Graphic* g = targetGraphic.get()) g->setTint(colors.normal);
}

void Selectable::onLateUpdate() { applyTint(); }

void Selectable::applyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->setTint(!interactable ? colors.disabled : isPressed() ? colors.pressed : colors.normal);
}

void Selectable::onPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  auto& p = pointers_.value;
  if (std::find(p.begin(), p.end(), e.pointerId) == p.end()) p.push_back(e.pointerId);
  applyTint();
}

void Selectable::onPointerUp(const PointerEvent& e) {
  // Not guarded by interactable, so a release counts even if the control was switched off while
  // held.
  std::erase(pointers_.value, e.pointerId);
  applyTint();
}

}  // namespace platform
