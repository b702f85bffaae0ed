/*
 * Turns held keys, gamepad buttons and axes into pointer events on a shown object, or into a
 * direct hold on a handler. Each update works out what should be pressed now and compares it with
 * pressed_, so events are sent only on a change.
 */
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
    // The threshold's sign picks the direction: with -0.5, a reading of -0.7 counts as held and
    // 0.7 doesn't.
    if (a.threshold > 0 ? v > a.threshold : v < a.threshold) return true;
  }
  return false;
}

platform::GameObject* KeyboardButtonBridge::targetObject() {
  // hasTarget_ tells a destroyed target from one never set: the first gives null and must not fall
  // back to the bridge's own object.
  return hasTarget_ ? target_.get() : &gameObject();
}

platform::GameObject* KeyboardButtonBridge::shownTarget() {
  platform::GameObject* g = targetObject();
  if (g && g->activeInHierarchy()) return g;
  for (const auto& c : copies)
    if (platform::GameObject* copy = c.get(); copy && copy->activeInHierarchy()) return copy;
  return nullptr;
}

void KeyboardButtonBridge::send(platform::GameObject& g, bool down) {
  platform::PointerEvent e;
  e.pointerId = kPointerId;
  if (const auto* rt = g.getComponent<platform::RectTransform>()) e.position = rt->rect().center();
  e.pressPosition = e.position;
  platform::relayPointer(g, this, down ? &platform::Component::onPointerDown : &platform::Component::onPointerUp, e);
  // A key let go clicks; a button hidden while held does not.
  if (!down && clickOnRelease && isActiveAndEnabled()) platform::relayPointer(g, this, &platform::Component::onPointerClick, e);
}

void KeyboardButtonBridge::holdDirect(bool hold) {
  // Writes only when the hold changes, so an idle bridge doesn't clear a finger's press on every
  // update.
  if (hold == holdingDirect_) return;
  holdingDirect_ = hold;
  if (TarvoScripts::MobileButtonHandler* h = hiddenHandler.get()) h->buttonPressed = hold ? h->direction : 0;
}

void KeyboardButtonBridge::onUpdate() {
  const bool held = sourceHeld();
  platform::GameObject* want = held ? shownTarget() : nullptr;
  const platform::GameObject* panel = holdPanel.get();
  const bool direct = held && !want && hiddenHandler && panel && panel->activeInHierarchy();
  platform::GameObject* before = pressed_.get();
  if (before != want) {
    // One hidden since the press already let go when it was switched off.
    if (before && before->activeInHierarchy()) send(*before, false);
    pressed_ = want;
  }
  // Has to come before the new press: ending a direct hold writes 0 to the handler, which would
  // wipe out a press just sent to the same button when its tab comes back.
  holdDirect(direct);
  if (want && before != want) send(*want, true);
  holding_ = held;
}

void KeyboardButtonBridge::onDisable() {
  // Components already switched off with a hidden button are skipped by relayPointer.
  if (platform::GameObject* g = pressed_.get(); g && g->activeInHierarchy()) send(*g, false);
  pressed_ = nullptr;
  holdDirect(false);
  holding_ = false;
}
