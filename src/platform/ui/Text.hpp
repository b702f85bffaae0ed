#pragma once
#include <string>

#include "platform/render/Canvas2D.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {

// A UTF-8 label inside its RectTransform (the riding HUD's speed readout is one: game code
// sets its `text` and `color`).
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 14;  // frame units (reference pixels of the canvas)
  TextAlign alignment = TextAlign::UpperLeft;
  bool wordWrap = true;  // break lines at spaces to fit the element's width
  // Draws a line wider than the element smaller, to fit its width (a button's caption that
  // another language makes longer).
  bool shrinkToFit = false;

  void draw(Canvas2D& canvas) const override;
};

}  // namespace platform
