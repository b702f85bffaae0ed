/*
 * Works out how reference units map to screen pixels and which graphics draw in what order.
 * Enabled canvases register with the UiSystem; graphicsInDrawOrder() keeps the roots of that list
 * and gathers the graphics below each. scaleFactor() and rootFrame() read the screen size on each
 * call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

void Canvas::onCreate() {
  world().ensure<EventSystem>();
  world().ensure<UiSystem>();
}

void Canvas::onEnable() { world().ensure<UiSystem>().add(this); }

void Canvas::onDisable() {
  // Looks the system up without ensure(), so that disabling a canvas never brings a new UiSystem
  // into the world.
  if (UiSystem* ui = world().service<UiSystem>()) ui->remove(this);
}

Vec2 Canvas::screenSize(const World& world) {
  if (const Screen* s = world.service<Screen>()) return {float(s->width), float(s->height)};
  if (const Canvas2D* c = world.service<Canvas2D>()) return c->screenSize();
  const Screen fallback;
  return {float(fallback.width), float(fallback.height)};
}

float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Vec2 s = screenSize(world());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.x <= 0 || s.y <= 0) return 1.0f;
  // A 2560 x 720 screen against 1280 x 720 gives logs 1 and 0; a match of 0.5 blends them to 0.5,
  // a scale of about 1.41.
  const float logW = std::log2(s.x / referenceResolution.x);
  const float logH = std::log2(s.y / referenceResolution.y);
  return std::exp2(lerpf(logW, logH, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* c = p->gameObject().getComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

UiFrame Canvas::rootFrame() const {
  const Vec2 s = screenSize(world());
  const float k = scaleFactor();
  return {{s.x * 0.5f, s.y * 0.5f}, {k, k}, {s.x / k, s.y / k}, {0.5f, 0.5f}};
}

namespace {
void collect(GameObject& g, std::vector<Graphic*>& out) {
  // An inactive object ends its whole branch, while a disabled graphic below is skipped alone and
  // its children are still visited.
  if (!g.activeInHierarchy() || g.isDestroyPending()) return;
  for (auto& c : g.components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled()) out.push_back(gr);
  Transform& t = g.transform();
  for (int i = 0; i < t.childCount(); ++i) collect(t.child(i)->gameObject(), out);
}
}  // namespace

std::vector<Graphic*> Canvas::graphicsInDrawOrder(World& world) {
  std::vector<Canvas*> roots;
  if (const UiSystem* ui = world.service<UiSystem>())
    for (Canvas* c : ui->canvases())
      if (c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Graphic*> out;
  // Nested canvases were left out of the roots because this walk reaches their graphics through
  // the parent; walking both would list them twice.
  for (Canvas* c : roots) collect(c->gameObject(), out);
  return out;
}

}  // namespace platform
