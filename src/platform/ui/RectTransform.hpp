#pragma once
#include "platform/core/Vec2.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

class Canvas;

// Where an element's frame lies on the screen: `origin` is its pivot in screen pixels,
// `scale` the screen pixels per unit of its own frame, `size` its size in those units.
struct UiFrame {
  Vec2 origin;
  Vec2 scale{1, 1};
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
};

// The layout of a UI element inside its parent element (or its canvas). The layout frame is
// the usual one of UI toolkits: x to the right, y UP, in the canvas's reference units; anchor
// (0, 0) is the parent's lower-left corner, (1, 1) its upper-right. The element's corners are
// the anchor points plus an offset: its size is (anchorMax - anchorMin) x parent size +
// sizeDelta, and its pivot sits at the pivot's point between the anchors + anchoredPosition.
// The object's local scale (x, y) scales the element about its pivot; rotation is not used.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};  // 0..1 across the element, (0, 0) its lower-left corner
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The element in screen pixels (top-left origin, y downwards, as Canvas2D draws).
  Rect rect() const;
  // The element in its own frame: x, y are its lower-left corner relative to the pivot (y up),
  // width and height its size in frame units (reference units of the canvas).
  Rect localRect() const;
  Vec2 size() const { return frame().size; }
  // A screen point (pixels, top-left origin) as a point of the element's own frame, relative
  // to the pivot, y up. False (local unchanged) when the element has no area on screen.
  bool screenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const;
  Vec2 localPointToScreenPoint(Vec2 local) const;
  UiFrame frame() const;
  // The root canvas this element is drawn on, or nullptr.
  Canvas* canvas() const;

  // Sets the corners' offsets from the anchors, keeping the pivot.
  RectTransform& setOffsets(Vec2 offsetMin, Vec2 offsetMax);
  RectTransform& setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    return *this;
  }
  // Fills the parent, inset by `inset` units on every side.
  RectTransform& stretch(float inset = 0);

  // The frame an element on `object` lays itself out in: its nearest parent with a
  // RectTransform, else its root canvas, else the whole screen at one pixel per unit.
  static UiFrame parentFrameOf(const GameObject& object);
  static Vec2 frameToScreen(const UiFrame& f, Vec2 local) {
    return {f.origin.x + local.x * f.scale.x, f.origin.y - local.y * f.scale.y};
  }
};

}  // namespace platform
