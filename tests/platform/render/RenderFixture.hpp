#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/World.hpp"

namespace platform::test {

// A frame read back from the window, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Color at(int x, int y) const;
  // Mean colour of the pixels inside r (clamped to the image).
  Color average(const Rect& r) const;
  Color average(Vec2 center, float halfSize) const {
    return average({center.x - halfSize, center.y - halfSize, halfSize * 2, halfSize * 2});
  }
  // Pixels whose colour differs from `other`'s by more than `threshold` (0..1, any channel).
  int differingPixels(const Image& other, const Rect& r, float threshold = 0.1f) const;
  void save(const std::string& name) const;  // into the build tree, for a person to look at
};

float brightness(const Color& c);

// A hidden window of 320 x 180 with its world and renderer. With `gles` the context is
// OpenGL ES 3.0 (the fixture fails the test when the driver cannot give the asked kind).
class RenderFixture {
 public:
  explicit RenderFixture(bool gles, int width = 320, int height = 180);
  ~RenderFixture();

  bool ready() const { return window_ && renderer_; }
  World& world() { return *world_; }
  Scene& scene() { return world_->scene(); }
  Renderer& renderer() { return *renderer_; }
  Window& window() { return *window_; }

  Camera& addCamera(Vec3 position, Vec3 lookAt, float fov = 60);
  Light& addSun(Vec3 eulerDegrees, LightShadows shadows = LightShadows::Soft);
  GameObject& addMesh(const char* name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                      Vec3 scale = Vec3::one());
  // Runs one frame and reads it back.
  Image frame();

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  Renderer* renderer_ = nullptr;
};

}  // namespace platform::test
