#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/Canvas2D.hpp"

namespace platform {

// Lays UTF-8 text out in a box: lines split at newlines and, with word wrap, at spaces (a word
// wider than the box is split between characters), then stacked and aligned. Used by Text and
// by the immediate GUI.
class TextLayout {
 public:
  static std::vector<std::string> lines(Canvas2D& canvas, std::string_view utf8, float pixelSize, float maxWidth,
                                        bool wordWrap);
  // Height of one line in pixels.
  static float lineHeight(Canvas2D& canvas, float pixelSize);
  static void draw(Canvas2D& canvas, std::string_view utf8, const Rect& box, float pixelSize, const Color& color,
                   TextAlign align, bool wordWrap);
};

}  // namespace platform
