#include "controls/KeyboardButtonBridge.hpp"

#include "controls/PointerRelay.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PointerEvent.hpp"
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

void KeyboardButtonBridge::send(bool down) {
  platform::PointerEvent e;
  e.pointerId = kPointerId;
  if (const auto* rt = gameObject().getComponent<platform::RectTransform>()) e.position = rt->rect().center();
  e.pressPosition = e.position;
  relayPointer(gameObject(), this, down ? &platform::Component::onPointerDown : &platform::Component::onPointerUp, e);
  // A key let go clicks; a button hidden while held does not.
  if (!down && clickOnRelease && isActiveAndEnabled())
    relayPointer(gameObject(), this, &platform::Component::onPointerClick, e);
}

void KeyboardButtonBridge::onUpdate() {
  const bool held = sourceHeld();
  if (held == holding_) return;
  holding_ = held;
  send(held);
}

void KeyboardButtonBridge::onDisable() {
  // Components already switched off with a hidden button are skipped by send().
  if (holding_) send(false);
  holding_ = false;
}
