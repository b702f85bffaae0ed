/*
 * Draws a label in its element's screen rectangle, with the font size converted to pixels first.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLayout.hpp"

namespace platform {

void Text::draw(Canvas2D& canvas) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect box = rt->rect();
  float px = fontSize * pixelScale();
  if (shrinkToFit && box.width > 0) {
    float widest = 0;
    // Measured without wrapping. A widest line of 200 pixels in a box of 100 halves the font size.
    for (const std::string& line : TextLayout::lines(canvas, text, px, box.width, false))
      widest = std::max(widest, canvas.measureText(line, px).x);
    if (widest > box.width) px *= box.width / widest;
  }
  TextLayout::draw(canvas, text, box, px, drawColor(), alignment, wordWrap);
}

}  // namespace platform
