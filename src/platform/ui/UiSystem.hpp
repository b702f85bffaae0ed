#pragma once
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {

class Canvas;
class World;

// Draws every active canvas through the world's Canvas2D service in the render phase (see
// Canvas::graphicsInDrawOrder for the order). Without a Canvas2D (headless) nothing is drawn;
// layout and pointer events work all the same.
class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  void render() override;
  int drawnLastFrame() const { return drawn_; }

  // The enabled canvases, in the order they were enabled (Canvas keeps this up to date).
  void add(Canvas* c);
  void remove(Canvas* c);
  std::vector<Canvas*> canvases() const;

 private:
  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  int drawn_ = 0;
};

}  // namespace platform
