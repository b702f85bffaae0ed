#pragma once
#include <memory>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/render/Texture.hpp"

namespace platform {

// How a surface looks. Shared by the renderers that point at it: changing `color` at run time
// recolours all of them from the next frame.
struct Material {
  Color color = Color::white();
  TexturePtr texture;              // multiplied with colour; null: plain colour
  Vec2 textureScale{1, 1};         // UV repeat count
  bool flatShading = false;        // faceted low-poly look: one normal per triangle
  float smoothness = 0.3f;         // 0..1: 0 matte, 1 a tight bright highlight
  Color emission = Color::black(); // added after lighting (lamps, brake lights)
  bool unlit = false;              // colour as is: no light, no shadow (still fogged)
  bool transparent = false;        // alpha blended, drawn after opaque objects, back to front
  bool doubleSided = false;

  static std::shared_ptr<Material> make(const Color& c, bool flat = false) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->flatShading = flat;
    return m;
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
