#include "onfoot/VirtualInputBridge.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
bool anyKey(const platform::Input& in, const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return in.getKey(k); });
}
}  // namespace

bool VirtualInputBridge::isStick() const {
  return !upKeys.empty() || !downKeys.empty() || !leftKeys.empty() || !rightKeys.empty() || !padAxisX.empty();
}

bool VirtualInputBridge::buttonHeld() const {
  const platform::Input* in = world().service<platform::Input>();
  if (!in) return false;
  if (anyKey(*in, keys)) return true;
  for (int b : mouseButtons)
    if (in->getMouseButton(b)) return true;
  if (in->gamepadCount() == 0) return false;
  for (const std::string& b : gamepadButtons)
    if (in->gamepadButton(b)) return true;
  for (const AxisPress& a : gamepadAxes) {
    const float v = in->gamepadAxis(a.axis);
    if ((a.threshold > 0 && v > a.threshold) || (a.threshold < 0 && v < a.threshold)) return true;
  }
  return false;
}

platform::Vec2 VirtualInputBridge::stickWanted() const {
  const platform::Input* in = world().service<platform::Input>();
  if (!in) return {};
  platform::Vec2 d;
  if (anyKey(*in, leftKeys)) d.x -= 1;
  if (anyKey(*in, rightKeys)) d.x += 1;
  if (anyKey(*in, downKeys)) d.y -= 1;
  if (anyKey(*in, upKeys)) d.y += 1;
  if (d.x == 0 && d.y == 0 && in->gamepadCount() > 0 && !padAxisX.empty()) {
    const platform::Vec2 pad{in->gamepadAxis(padAxisX), padAxisY.empty() ? 0.0f : -in->gamepadAxis(padAxisY)};
    if (pad.length() > padDeadZone) d = pad;
  }
  const float len = d.length();
  return len > 1 ? d / len : d;
}

void VirtualInputBridge::send(Phase phase, platform::Vec2 deflection) {
  platform::PointerEvent e;
  e.pointerId = kPointerId;
  if (const auto* rt = gameObject().getComponent<platform::RectTransform>()) {
    const platform::Rect r = rt->rect();
    const platform::Vec2 c = r.center();
    e.pressPosition = c;
    // Screen y runs downwards.
    e.position = {c.x + deflection.x * r.width * 0.5f, c.y - deflection.y * r.height * 0.5f};
    e.delta = e.position - platform::Vec2{c.x + last_.x * r.width * 0.5f, c.y - last_.y * r.height * 0.5f};
  }
  last_ = deflection;
  for (const auto& c : gameObject().components()) {
    if (c.get() == this || !c->enabled()) continue;
    switch (phase) {
      case Phase::Down: c->onPointerDown(e); break;
      case Phase::Drag: c->onPointerDrag(e); break;
      case Phase::Up: c->onPointerUp(e); break;
      case Phase::Click: c->onPointerClick(e); break;
    }
  }
}

void VirtualInputBridge::onUpdate() {
  if (isStick()) {
    const platform::Vec2 d = stickWanted();
    const bool active = d.x != 0 || d.y != 0;
    if (active && !holding_) {
      holding_ = true;
      send(Phase::Down, d);
    } else if (active && d != last_) {
      send(Phase::Drag, d);
    } else if (!active && holding_) {
      holding_ = false;
      send(Phase::Up, {});
    }
    return;
  }
  const bool held = buttonHeld();
  if (held != holding_) {
    holding_ = held;
    send(held ? Phase::Down : Phase::Up, {});
    if (!held) send(Phase::Click, {});
  }
}

void VirtualInputBridge::onDisable() {
  if (holding_) send(Phase::Up, {});
  holding_ = false;
}
