/*
 * Merges keys, gamepad buttons and a gamepad stick into one deflection and plays it as pointer
 * events on its own object. Leaving the centre sends a down, a changed deflection a drag and a
 * return to the centre an up, with holding_ and last_ carrying the state between updates.
 */
#include "controls/KeyboardStickBridge.hpp"

#include <cmath>

#include "controls/PointerRelay.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
bool anyKey(const platform::Input& in, const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (in.getKey(k)) return true;
  return false;
}
bool anyButton(const platform::Input& in, const std::vector<std::string>& buttons) {
  for (const std::string& b : buttons)
    if (in.gamepadButton(b)) return true;
  return false;
}
}  // namespace

platform::Vec2 KeyboardStickBridge::wanted() const {
  const platform::Input* input = world().service<platform::Input>();
  if (!input) return {};
  platform::Vec2 d;
  if (anyKey(*input, leftKeys)) d.x -= 1.0f;
  if (anyKey(*input, rightKeys)) d.x += 1.0f;
  if (input->gamepadCount() > 0) {
    if (anyButton(*input, leftButtons)) d.x -= 1.0f;
    if (anyButton(*input, rightButtons)) d.x += 1.0f;
    const platform::Vec2 pad{input->gamepadAxis(axisX), -input->gamepadAxis(axisY)};
    // The dead zone is tested on the length of both axes together and not subtracted afterwards:
    // (0.1, 0.3) is about 0.32 long, so both values pass unchanged.
    if (pad.length() > deadZone) {
      // A key or button already pushing sideways wins over the stick's x; y comes from the stick
      // alone.
      if (d.x == 0.0f) d.x = pad.x;
      d.y = pad.y;
    }
  }
  // A left key and the left pad button together add up to -2, which is cut to -1.
  d.x = std::fmax(-1.0f, std::fmin(1.0f, d.x));
  return d;
}

void KeyboardStickBridge::send(Phase phase, platform::Vec2 deflection) {
  platform::PointerEvent e;
  e.pointerId = kPointerId;
  if (const auto* rt = gameObject().getComponent<platform::RectTransform>()) {
    const platform::Rect r = rt->rect();
    const platform::Vec2 c = r.center();
    e.pressPosition = c;
    // Screen y runs downwards.
    e.position = {c.x + deflection.x * r.width * 0.5f, c.y - deflection.y * r.height * 0.5f};
    // Full deflection reaches the rect's edge. The previous position is rebuilt from last_, so the
    // delta is right even if the rect has moved since.
    const platform::Vec2 before{c.x + last_.x * r.width * 0.5f, c.y - last_.y * r.height * 0.5f};
    e.delta = e.position - before;
  }
  void (platform::Component::*handler)(const platform::PointerEvent&) =
      phase == Phase::Down ? &platform::Component::onPointerDown
      : phase == Phase::Drag ? &platform::Component::onPointerDrag
                             : &platform::Component::onPointerUp;
  relayPointer(gameObject(), this, handler, e);
  last_ = deflection;
}

void KeyboardStickBridge::onUpdate() {
  const platform::Vec2 d = wanted();
  const bool active = d.x != 0.0f || d.y != 0.0f;
  if (active && !holding_) {
    holding_ = true;
    send(Phase::Down, d);
  } else if (active && d != last_) {
    send(Phase::Drag, d);
  } else if (!active && holding_) {
    holding_ = false;
    send(Phase::Up, {});
  }
}

void KeyboardStickBridge::onDisable() {
  if (holding_) send(Phase::Up, {});
  holding_ = false;
}
