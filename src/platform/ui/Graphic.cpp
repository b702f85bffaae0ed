/*
 * Combines a graphic's colour with its tint and answers geometry questions from the RectTransform
 * on its object; without one, hit tests fail and the scale is 1.
 */
#include "platform/ui/Graphic.hpp"

#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

bool Graphic::hitTest(Vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().contains(screenPoint);
}

float Graphic::pixelScale() const {
  const RectTransform* rt = rectTransform();
  // A negative y scale mirrors the element but must not make sizes negative.
  return rt ? std::fabs(rt->frame().scale.y) : 1.0f;
}

}  // namespace platform
