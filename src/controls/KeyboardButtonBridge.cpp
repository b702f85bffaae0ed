#include "controls/KeyboardButtonBridge.hpp"

#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/PointerRelay.hpp"
#include "platform/ui/RectTransform.hpp"

bool KeyboardButtonBridge::sourceHeld() const {
  const platform::Input* input = world().service<platform::Input>();
  if (!input) return false;
  for (const std::string& k : keys)
    if (input->getKey(k)) return true;
  if (input->gamepadCount() == 0) return false;
  for (const std::string& b : gamepadButtons)
    if (input->gamepadButton(b)) return true;
  for (const AxisPress& a : gamepadAxes) {
    const float v = input->gamepadAxis(a.axis);
    if (a.threshold > 0 ? v > a.threshold : v < a.threshold) return true;
  }
  return false;
}

platform::GameObject* KeyboardButtonBridge::targetObject() {
  return hasTarget_ ? target_.get() : &gameObject();
}

void KeyboardButtonBridge::send(bool down) {
  platform::GameObject* g = targetObject();
  if (!g) return;
  platform::PointerEvent e;
  e.pointerId = kPointerId;
  if (const auto* rt = g->getComponent<platform::RectTransform>()) e.position = rt->rect().center();
  e.pressPosition = e.position;
  platform::relayPointer(*g, this, down ? &platform::Component::onPointerDown : &platform::Component::onPointerUp, e);
  // A key let go clicks; a button hidden while held does not.
  if (!down && clickOnRelease && isActiveAndEnabled()) platform::relayPointer(*g, this, &platform::Component::onPointerClick, e);
}

void KeyboardButtonBridge::onUpdate() {
  const bool held = sourceHeld();
  platform::GameObject* g = targetObject();
  const bool shown = g && g->activeInHierarchy();
  if (held && !holding_ && !shown && onHiddenPress) onHiddenPress();
  const bool shownNow = g && g->activeInHierarchy();
  if (held && shownNow && !delivered_) {
    send(true);
    delivered_ = true;
  } else if (!held && delivered_) {
    // A hidden button already let go when it was switched off.
    if (shownNow) send(false);
    delivered_ = false;
  } else if (!shownNow) {
    delivered_ = false;
  }
  holding_ = held;
}

void KeyboardButtonBridge::onDisable() {
  // Components already switched off with a hidden button are skipped by send().
  if (delivered_) send(false);
  holding_ = false;
  delivered_ = false;
}
