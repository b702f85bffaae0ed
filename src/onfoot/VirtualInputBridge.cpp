/*
 * Polls the bound keys, mouse buttons and gamepad inputs each update and, when the combined answer
 * changes, sends this object synthetic pointer events. holding_ remembers the last answer sent, so
 * switching from one held source to another causes no event as long as they overlap.
 */
#include "onfoot/VirtualInputBridge.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/PointerRelay.hpp"
#include "platform/ui/RectTransform.hpp"

bool VirtualInputBridge::buttonHeld() const {
  const platform::Input* in = world().service<platform::Input>();
  if (!in) return false;
  if (std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return in->getKey(k); })) return true;
  for (int b : mouseButtons)
    if (in->getMouseButton(b)) return true;
  if (in->gamepadCount() == 0) return false;
  for (const std::string& b : gamepadButtons)
    if (in->gamepadButton(b)) return true;
  for (const AxisPress& a : gamepadAxes) {
    const float v = in->gamepadAxis(a.axis);
    // The threshold's sign picks the direction: with -0.5 an axis at -0.7 counts as held and one
    // at 0.7 does not, while a threshold of 0 never matches.
    if ((a.threshold > 0 && v > a.threshold) || (a.threshold < 0 && v < a.threshold)) return true;
  }
  return false;
}

void VirtualInputBridge::send(void (platform::Component::*handler)(const platform::PointerEvent&)) {
  platform::PointerEvent e;
  e.pointerId = kPointerId;
  if (const auto* rt = gameObject().getComponent<platform::RectTransform>()) e.position = e.pressPosition = rt->rect().center();
  platform::relayPointer(gameObject(), this, handler, e);
}

void VirtualInputBridge::onUpdate() {
  const bool held = buttonHeld();
  if (held == holding_) return;
  holding_ = held;
  send(held ? &platform::Component::onPointerDown : &platform::Component::onPointerUp);
  if (!held) send(&platform::Component::onPointerClick);
}

void VirtualInputBridge::onDisable() {
  // Ends an open press with an up but no click, so switching the bridge off does not activate the
  // button.
  if (holding_) send(&platform::Component::onPointerUp);
  holding_ = false;
}
