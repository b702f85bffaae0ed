#pragma once
#include "platform/core/Color.hpp"
#include "platform/render/Canvas2D.hpp"

namespace platform {

// How the immediate GUI draws a label.
struct GuiStyle {
  float fontSize = 13;  // pixels (the em size)
  Color textColor = Color::white();
  TextAlign alignment = TextAlign::UpperLeft;
  bool wordWrap = false;  // break lines at spaces to fit the rectangle's width
};

}  // namespace platform
