#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Vec3.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {

class World;
class Window;
class Camera;
class SkinnedMeshRenderer;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int objects = 0;         // mesh renderers drawn
  int shadowCasters = 0;
  float cpuMilliseconds = 0;  // time spent in render() and the 2D flush
};

// Draws the world through a Window: the scene from the active camera in render() (sky, lit and
// shadowed meshes, skinned meshes, particles, world text, fog), then, at endFrame(), whatever
// was drawn through the Canvas2D interface during the frame and the developer overlay. The
// application calls window.swap() after the frame (and Window::savePng before it). One per
// World: Renderer::of(world, window); the World must go before the Window, whose GL context
// the renderer's objects live in. Colours are display values (no gamma conversion).
class Renderer : public Subsystem, public Canvas2D {
 public:
  Renderer(World& world, Window& window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer& of(World& world, Window& window);

  // False when the GL resources made so far failed (logged); the renderer then only clears.
  bool ok() const;
  // Compiles now, instead of on first need (during a loading screen, or after the first
  // frame), the shaders the current scene's objects, active or not, can use at the current
  // quality level: the sky, each material's variants (unlit, unshadowed, and in the shadow
  // modes its lights give at this level), the shadow map, particles, world text, and the edge
  // filter if the level uses it. False when one fails. Anything else (another scene, a level
  // changed later) is still built when first needed.
  bool prepareShaders();
  Camera* activeCamera() const;
  const RenderStats& stats() const;
  Window& window() const;

  // Renders the current frame's shadow maps now rather than in render(): called between the
  // world's simulate() and draw(), before the frame before is shown, so that they are
  // rasterised with its last part. Draws nothing into the window.
  void prepareFrame();
  void render() override;
  void guiBegin() override;
  void endFrame() override;
  void sceneUnloaded() override;

  // Canvas2D: screen pixels of the drawable, top-left origin; drawn at endFrame in call order.
  Vec2 screenSize() const override;
  void drawRect(const Rect& r, const Color& c, const Texture* texture = nullptr, float cornerRadius = 0) override;
  void drawCircle(Vec2 center, float radius, const Color& c) override;
  void drawText(std::string_view utf8, const Rect& box, float pixelSize, const Color& c, TextAlign align) override;
  Vec2 measureText(std::string_view utf8, float pixelSize) override;

  // Draws the queued 2D items and the overlay now (endFrame does it when not called).
  void flush2D();
  // Waits until the GL has finished every command given so far (benchmarks, screenshots).
  void finish();
  // Bends r's mesh on the GPU with the code the scene is drawn with and reads back the world
  // positions (no pixels involved); false when the mesh cannot be skinned there. For tests.
  bool skinOnGpu(const SkinnedMeshRenderer& r, std::vector<Vec3>& positions);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
