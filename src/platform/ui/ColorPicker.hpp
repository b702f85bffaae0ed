#pragma once
#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Signal.hpp"

namespace platform {

class ColorPicker;

// Draws a ColorPicker inside its RectTransform: the saturation-value square on the left, the
// hue bar on the right, the preview swatch along the bottom, with a ring on each pick.
class ColorPickerGraphic : public Graphic {
 public:
  Ref<ColorPicker> picker;
  void draw(Canvas2D& canvas) const override;
};

// A colour picker for a finger or the mouse: press or drag in the square to set saturation
// (left to right) and value (bottom to top), in the bar to set the hue (bottom 0 to top 360
// degrees). The colour's alpha is kept as set. Every change calls onColorChanged once.
// addTo() puts both the picker and its graphic on an element.
class ColorPicker : public Component {
 public:
  Signal<Color> onColorChanged;

  Color color() const { return color_; }
  // Sets the colour (and its hue, saturation and value); listeners hear it when it differs.
  void setColor(const Color& c);
  float hue() const { return hue_; }  // degrees 0..360
  float saturation() const { return saturation_; }
  float value() const { return value_; }

  // The layout inside the element, as fractions of its size from the top-left corner.
  struct Layout {
    Rect square, bar, swatch;
  };
  static Layout layout(const Rect& element);
  // The square's texture for the current hue (rebuilt when the hue changes).
  const Texture* squareTexture() const;
  static const Texture* hueTexture();

  static ColorPicker& addTo(GameObject& object);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  static Color fromHsv(float hueDegrees, float s, float v, float a = 1);

 private:
  enum class Part { None, Square, Bar };
  void pick(Vec2 screenPoint, bool start);
  void applyHsv();
  Color color_ = Color::white();
  float hue_ = 0, saturation_ = 0, value_ = 1;
  Part dragging_ = Part::None;
  int pointer_ = -100;
  mutable TexturePtr square_;
  mutable float squareHue_ = -1;
};

}  // namespace platform
