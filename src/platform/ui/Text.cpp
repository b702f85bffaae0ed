#include "platform/ui/Text.hpp"

#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLayout.hpp"

namespace platform {

void Text::draw(Canvas2D& canvas) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  TextLayout::draw(canvas, text, rt->rect(), fontSize * pixelScale(), drawColor(), alignment, wordWrap);
}

}  // namespace platform
