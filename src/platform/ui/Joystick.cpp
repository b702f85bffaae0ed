/*
 * Turns the pointer holding the stick into a direction and moves the handle to match. follow
 * derives both from a screen point, release zeroes both and frees the stick, and pointerId_
 * decides whose events count.
 */
#include "platform/ui/Joystick.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

void Joystick::onStart() {
  if (!handle && transform().childCount() > 0)
    handle = transform().child(0)->gameObject().getComponent<RectTransform>();
  // The handle's offset is measured from the base's centre.
  if (RectTransform* h = handle.get()) {
    h->anchorMin = h->anchorMax = h->pivot = {0.5f, 0.5f};
    h->anchoredPosition = {};
  }
  release();
}

void Joystick::onDisable() { release(); }

void Joystick::follow(Vec2 p) {
  const RectTransform* base = gameObject().getComponent<RectTransform>();
  if (!base) return;
  const Rect r = base->rect();
  const Vec2 radius{r.width * 0.5f, r.height * 0.5f};
  if (radius.x <= 0 || radius.y <= 0) return;
  const Vec2 c = r.center();
  // Screen y grows downwards, so it is flipped: on a 200 by 200 base centred at (100, 100), the
  // point (150, 50) gives (0.5, 0.5). Beyond the edge the vector is divided by its length, so (3,
  // 4) becomes (0.6, 0.8).
  Vec2 in{(p.x - c.x) / radius.x, (c.y - p.y) / radius.y};
  const float m = in.length();
  if (m <= deadZone)
    in = {};
  else if (m > 1.0f)
    in = in / m;
  input_ = in;
  if (RectTransform* h = handle.get()) {
    // The handle's offset is in the base's local units, not screen pixels: input 0.5 on a local
    // width of 200 moves it 50 at full range.
    const Rect local = base->localRect();
    h->anchoredPosition = {in.x * local.width * 0.5f * handleRange, in.y * local.height * 0.5f * handleRange};
  }
}

void Joystick::release() {
  input_ = {};
  pointerId_ = kNoPointer;
  if (RectTransform* h = handle.get()) h->anchoredPosition = {};
}

void Joystick::onPointerDown(const PointerEvent& e) {
  if (pointerId_ != kNoPointer && pointerId_ != e.pointerId) return;
  pointerId_ = e.pointerId;
  follow(e.position);
}

void Joystick::onPointerDrag(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  release();
}

}  // namespace platform
