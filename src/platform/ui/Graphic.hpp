#pragma once
#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

class Canvas2D;
class RectTransform;

// Base of the UI's visible elements (Image, Text). A graphic draws inside the RectTransform
// of its object; with raycastTarget it also catches pointers there.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The colour drawn: `color` times the tint a control (a pressed button) puts on it.
  Color drawColor() const;
  void setTint(const Color& tint) { tint_ = tint; }
  const Color& tint() const { return tint_; }
  // Whether a screen point (pixels, top-left origin) falls on the graphic.
  virtual bool hitTest(Vec2 screenPoint) const;
  // Screen pixels per frame unit (font sizes and corner radii are in frame units).
  float pixelScale() const;
  virtual void draw(Canvas2D& canvas) const = 0;

 private:
  Color tint_ = Color::white();
};

}  // namespace platform
