/*
 * Draws the graphics of the world's canvases and keeps the list of canvases in the order they were
 * added.
 */
#include "platform/ui/UiSystem.hpp"

#include "platform/render/Canvas2D.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {

void UiSystem::render() {
  drawn_ = 0;
  Canvas2D* canvas = world_.service<Canvas2D>();
  if (!canvas) return;
  for (Graphic* g : Canvas::graphicsInDrawOrder(world_)) {
    g->draw(*canvas);
    ++drawn_;
  }
}

void UiSystem::add(Canvas* c) {
  // Removing first keeps a single entry per canvas and moves one added again to the end.
  remove(c);
  canvases_.emplace_back(c);
}

void UiSystem::remove(Canvas* c) {
  // Also drops entries whose canvas no longer exists.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace platform
