#pragma once
#include "platform/render/Texture.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {

// A flat or textured rectangle filling its RectTransform.
class Image : public Graphic {
 public:
  TexturePtr texture;       // optional; stretched over the element and multiplied by the colour
  float cornerRadius = 0;   // frame units; rounds the corners

  void draw(Canvas2D& canvas) const override;
};

}  // namespace platform
