/*
 * Resolves an element's layout on demand. frame() takes the enclosing frame from parentFrameOf,
 * which calls frame() on the nearest RectTransform above, and so on up until a root canvas or the
 * whole screen ends the chain. Nothing is cached, so each query walks the parents again and sees
 * their current values. The rectangles and point conversions are all derived from that one frame.
 */
#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform {

UiFrame RectTransform::parentFrameOf(const GameObject& object) {
  for (Transform* p = object.transform().parent(); p; p = p->parent()) {
    GameObject& g = p->gameObject();
    if (auto* rt = g.getComponent<RectTransform>()) return rt->frame();
    // A canvas that is not a root does not end the walk; the search goes on above it.
    if (auto* c = g.getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
  }
  const Vec2 s = Canvas::screenSize(object.scene().world());
  return {{s.x * 0.5f, s.y * 0.5f}, {1, 1}, s, {0.5f, 0.5f}};
}

UiFrame RectTransform::frame() const {
  if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
  const UiFrame p = parentFrameOf(gameObject());
  // Points here are relative to the parent's pivot, y up. With an 800 x 600 parent and centred
  // pivots, parentMin is (-400, -300); anchors (0, 0) to (1, 1) span 800 x 600, and a sizeDelta of
  // (-20, -20) leaves 780 x 580.
  const Vec2 parentMin{-p.pivot.x * p.size.x, -p.pivot.y * p.size.y};
  const Vec2 aMin{parentMin.x + anchorMin.x * p.size.x, parentMin.y + anchorMin.y * p.size.y};
  const Vec2 aMax{parentMin.x + anchorMax.x * p.size.x, parentMin.y + anchorMax.y * p.size.y};
  const Vec2 span = aMax - aMin;
  const Vec2 pivotInParent{aMin.x + span.x * pivot.x + anchoredPosition.x, aMin.y + span.y * pivot.y + anchoredPosition.y};
  const Vec3 ls = transform().localScale();
  UiFrame f;
  f.origin = frameToScreen(p, pivotInParent);
  f.scale = {p.scale.x * ls.x, p.scale.y * ls.y};
  f.size = span + sizeDelta;
  f.pivot = pivot;
  return f;
}

Rect RectTransform::localRect() const {
  const UiFrame f = frame();
  return {-f.pivot.x * f.size.x, -f.pivot.y * f.size.y, f.size.x, f.size.y};
}

Rect RectTransform::rect() const {
  const UiFrame f = frame();
  const Rect l{-f.pivot.x * f.size.x, -f.pivot.y * f.size.y, f.size.x, f.size.y};
  const Vec2 a = frameToScreen(f, {l.x, l.y});
  const Vec2 b = frameToScreen(f, {l.x + l.width, l.y + l.height});
  // The y flip puts the lower-left corner at the larger screen y, and a negative scale mirrors the
  // corners, so the minimum and the absolute difference restore a top-left origin and a positive
  // size.
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool RectTransform::screenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
  const UiFrame f = frame();
  // Both scales are divisors below.
  if (f.scale.x == 0 || f.scale.y == 0 || !std::isfinite(f.scale.x) || !std::isfinite(f.scale.y)) return false;
  local = {(screenPoint.x - f.origin.x) / f.scale.x, (f.origin.y - screenPoint.y) / f.scale.y};
  return true;
}

Vec2 RectTransform::localPointToScreenPoint(Vec2 local) const { return frameToScreen(frame(), local); }

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c;
  return nullptr;
}

RectTransform& RectTransform::setOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  // Uses the sizeDelta just set. With offsets 10 and -10 and pivot 0.5, sizeDelta is -20 and the
  // position 10 - 20 x 0.5 = 0.
  anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
  return *this;
}

RectTransform& RectTransform::stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  return setOffsets({inset, inset}, {-inset, -inset});
}

}  // namespace platform
