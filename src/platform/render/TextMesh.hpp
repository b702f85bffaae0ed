#pragma once
#include <string>

#include "platform/core/Color.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

// UTF-8 text in the world, in DejaVu Sans, in its object's XY plane facing -Z (toward a
// camera that looks along +Z), or turned to the camera when `faceCamera` is set.
class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::white();
  float characterSize = 0.5f;  // metres per em
  TextAlign alignment = TextAlign::MiddleCenter;
  bool faceCamera = false;
  Color outlineColor{0, 0, 0, 0.6f};  // alpha 0: no outline

  TextMesh() = default;
  explicit TextMesh(std::string t) : text(std::move(t)) {}
  TextMesh(const TextMesh&) = default;
};

}  // namespace platform
