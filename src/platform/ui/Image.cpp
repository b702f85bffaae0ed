/*
 * Draws its RectTransform's rectangle through Canvas2D, skipping transparent or empty ones and
 * converting the corner radius from frame units to pixels.
 */
#include "platform/ui/Image.hpp"

#include "platform/render/Canvas2D.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

void Image::draw(Canvas2D& canvas) const {
  const RectTransform* rt = rectTransform();
  const Color c = drawColor();
  if (!rt || c.a <= 0) return;
  const Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  canvas.drawRect(r, c, texture.get(), cornerRadius * pixelScale());
}

}  // namespace platform
