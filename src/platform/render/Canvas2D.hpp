#pragma once
#include <string_view>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/render/Texture.hpp"

namespace platform {

// A rectangle in screen pixels, origin at the top-left corner, y downwards.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What the user interface draws with: flat or textured quads and text from DejaVu Sans, in
// screen pixels, drawn over the 3D frame in call order. The renderer implements it.
class Canvas2D {
 public:
  virtual ~Canvas2D() = default;
  virtual Vec2 screenSize() const = 0;
  // cornerRadius in pixels rounds the corners (0 for a plain rectangle).
  virtual void drawRect(const Rect& r, const Color& c, const Texture* texture = nullptr, float cornerRadius = 0) = 0;
  virtual void drawCircle(Vec2 center, float radius, const Color& c) = 0;
  // UTF-8 text laid out inside `box` with the given alignment; pixelSize is the font's em size.
  virtual void drawText(std::string_view utf8, const Rect& box, float pixelSize, const Color& c, TextAlign align) = 0;
  virtual Vec2 measureText(std::string_view utf8, float pixelSize) = 0;
};

}  // namespace platform
