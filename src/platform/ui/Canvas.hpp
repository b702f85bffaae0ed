#pragma once
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

class Graphic;
class World;

// A screen-space overlay that UI elements below it are drawn on. The canvas fills the screen;
// its frame is measured in reference units, so that a layout made for the reference
// resolution scales with the screen. Creating a canvas brings the UI's subsystems into the
// world (UiSystem draws, EventSystem delivers pointer events).
class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};  // pixels the layout is made for
  // 0: follow the screen's width, 1: its height, between: a blend in log scale.
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1.0f;  // ConstantPixelSize: screen pixels per unit
  int sortOrder = 0;                 // higher draws later, on top, and gets pointers first

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  // Screen pixels per reference unit.
  float scaleFactor() const;
  // False when a parent object carries an enabled canvas (this one is then a plain element).
  bool isRootCanvas() const;
  UiFrame rootFrame() const;

  // The drawable area in pixels: the Screen service, else the Canvas2D's, else 1280 x 720.
  static Vec2 screenSize(const World& world);
  // Every graphic that would draw now, in drawing order: root canvases by sortOrder (ties in
  // the order they were enabled), each canvas's hierarchy depth first, parents before
  // children and siblings in order. The last one is the topmost.
  static std::vector<Graphic*> graphicsInDrawOrder(World& world);
};

}  // namespace platform
