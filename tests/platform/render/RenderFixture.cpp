/*
 * Gives render tests a hidden GL window with a world and renderer, and an image type to measure
 * what was drawn. A test builds the fixture, checks ready(), fills the scene through the add
 * helpers and calls frame() for the pixels. If the window or the asked kind of context is not to
 * be had, the constructor records a failure and leaves world and renderer null, so the add helpers
 * must not be called then.
 */
#include "platform/render/RenderFixture.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace platform::test {

// Coordinates outside read the nearest edge pixel. The image must have at least one pixel.
Color Image::at(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Image::average(const Rect& r) const {
  int x0 = std::clamp(static_cast<int>(r.x), 0, width - 1), y0 = std::clamp(static_cast<int>(r.y), 0, height - 1);
  // The end is kept at least one past the start, so a tiny or outlying rectangle still averages
  // one pixel and the divisor is never zero.
  int x1 = std::clamp(static_cast<int>(r.x + r.width), x0 + 1, width), y1 = std::clamp(static_cast<int>(r.y + r.height), y0 + 1, height);
  Color sum{0, 0, 0, 0};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum = sum + at(x, y);
  return sum * (1.0f / static_cast<float>((x1 - x0) * (y1 - y0)));
}

// The rectangle is not clamped: parts outside the image compare repeated edge pixels. Alpha is
// ignored.
int Image::differingPixels(const Image& o, const Rect& r, float threshold) const {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      Color a = at(x, y), b = o.at(x, y);
      if (std::fabs(a.r - b.r) > threshold || std::fabs(a.g - b.g) > threshold || std::fabs(a.b - b.b) > threshold) ++n;
    }
  return n;
}

void Image::save(const std::string& name) const {
  std::string path = std::string(EMPINA_BINARY_DIR) + "/" + name + ".png";
  stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
}

float brightness(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

RenderFixture::RenderFixture(bool gles, int width, int height) {
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  o.gles = gles;
  window_ = Window::create(o);
  if (!window_) {
    ADD_FAILURE() << "no GL window could be made";
    return;
  }
  if (window_->isGles() != gles) {
    ADD_FAILURE() << "asked for " << (gles ? "GLES" : "desktop GL") << ", got " << window_->contextDescription();
    return;
  }
  world_ = std::make_unique<World>();
  renderer_ = &Renderer::of(*world_, *window_);
}

RenderFixture::~RenderFixture() {
  world_.reset();  // the renderer's GL objects go while the context lives
  window_.reset();
}

Camera& RenderFixture::addCamera(Vec3 position, Vec3 target, float fov) {
  GameObject& g = scene().createObject("Camera");
  g.transform().setPosition(position);
  // Turned after it is placed, since the direction to the target depends on the position.
  g.transform().lookAt(target);
  Camera& c = g.addComponent<Camera>();
  c.fieldOfView = fov;
  return c;
}

Light& RenderFixture::addSun(Vec3 euler, LightShadows shadows) {
  GameObject& g = scene().createObject("Sun");
  g.transform().setEulerAngles(euler);
  Light& l = g.addComponent<Light>();
  l.shadows = shadows;
  return l;
}

GameObject& RenderFixture::addMesh(const char* name, MeshPtr mesh, MaterialPtr material, Vec3 position, Vec3 scale) {
  GameObject& g = scene().createObject(name);
  g.transform().setPosition(position);
  g.transform().setLocalScale(scale);
  g.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return g;
}

Image RenderFixture::frame() {
  Image img;
  if (!ready()) return img;
  world_->frame(1.0f / 60.0f);
  // Read before the swap, after which the back buffer's content is undefined.
  img.rgba = window_->readPixels(img.width, img.height);
  window_->swap();
  return img;
}

}  // namespace platform::test
