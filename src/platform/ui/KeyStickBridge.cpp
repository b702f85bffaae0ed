/*
 * Polls keys, pad buttons and pad axes on each update and plays the result as a pointer on its own
 * object. onUpdate compares wanted() with holding_ and last_ to choose between a down, a drag, an
 * up or nothing. send turns the chosen deflection into a screen position over the object's
 * rectangle and relays it to the matching handler.
 */
#include "platform/ui/KeyStickBridge.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/PointerRelay.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {

bool anyKey(const Input& in, const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return in.getKey(k); });
}

bool anyButton(const Input& in, const std::vector<std::string>& buttons) {
  return in.gamepadCount() > 0 &&
         std::any_of(buttons.begin(), buttons.end(), [&](const std::string& b) { return in.gamepadButton(b); });
}

// -1, 0 or +1 from the sources pushing each way.
float direction(const Input& in, const std::vector<std::string>& lessKeys, const std::vector<std::string>& lessButtons,
                const std::vector<std::string>& moreKeys, const std::vector<std::string>& moreButtons) {
  float d = 0;
  if (anyKey(in, lessKeys) || anyButton(in, lessButtons)) d -= 1;
  if (anyKey(in, moreKeys) || anyButton(in, moreButtons)) d += 1;
  return d;
}

}  // namespace

Vec2 KeyStickBridge::wanted() const {
  const Input* in = world().service<Input>();
  if (!in) return {};
  Vec2 d{direction(*in, leftKeys, leftButtons, rightKeys, rightButtons),
         direction(*in, downKeys, downButtons, upKeys, upButtons)};
  if (in->gamepadCount() > 0 && !(padAxisX.empty() && padAxisY.empty())) {
    const Vec2 pad{padAxisX.empty() ? 0.0f : in->gamepadAxis(padAxisX),
                   padAxisY.empty() ? 0.0f : -in->gamepadAxis(padAxisY)};
    // The dead zone tests both axes together, so a small x still counts once y carries the stick
    // past it.
    if (pad.length() > padDeadZone) {
      // Zero also results from opposite keys cancelling, so the pad can drive the axis then too.
      if (d.x == 0) d.x = std::clamp(pad.x, -1.0f, 1.0f);
      if (d.y == 0) d.y = std::clamp(pad.y, -1.0f, 1.0f);
    }
  }
  const float len = d.length();
  // Only shortens: a lighter push of the pad's stick keeps its proportion.
  return roundTravel && len > 1 ? d / len : d;
}

void KeyStickBridge::send(Phase phase, Vec2 deflection) {
  PointerEvent e;
  e.pointerId = kPointerId;
  if (const auto* rt = gameObject().getComponent<RectTransform>()) {
    const Rect r = rt->rect();
    const Vec2 c = r.center();
    e.pressPosition = c;
    // Screen y runs downwards.
    e.position = {c.x + deflection.x * r.width * 0.5f, c.y - deflection.y * r.height * 0.5f};
    e.delta = e.position - Vec2{c.x + last_.x * r.width * 0.5f, c.y - last_.y * r.height * 0.5f};
  }
  // Updated only after the delta above has used the previous deflection.
  last_ = deflection;
  void (Component::*handler)(const PointerEvent&) = phase == Phase::Down   ? &Component::onPointerDown
                                                    : phase == Phase::Drag ? &Component::onPointerDrag
                                                                           : &Component::onPointerUp;
  relayPointer(gameObject(), this, handler, e);
}

void KeyStickBridge::onUpdate() {
  const Vec2 d = wanted();
  const bool active = d.x != 0 || d.y != 0;
  if (active && !holding_) {
    holding_ = true;
    send(Phase::Down, d);
  } else if (active && d != last_) {
    // Sent only on a change, so a key held steadily causes one down and no drags.
    send(Phase::Drag, d);
  } else if (!active && holding_) {
    holding_ = false;
    // The zero deflection puts the up at the centre and resets last_, so the next down measures
    // its delta from there.
    send(Phase::Up, {});
  }
}

void KeyStickBridge::onDisable() {
  // No update follows to notice the released keys, so without this up the stick would stay
  // deflected.
  if (holding_) send(Phase::Up, {});
  holding_ = false;
}

}  // namespace platform
