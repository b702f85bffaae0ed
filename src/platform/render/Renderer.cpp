#include "platform/render/Renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <cstring>
#include <cstdio>

#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DevOverlay.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/gl/CanvasBatch.hpp"
#include "platform/render/gl/EffectsPass.hpp"
#include "platform/render/gl/FrameTargets.hpp"
#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/OverlayHooks.hpp"
#include "platform/render/gl/ScenePass.hpp"
#include "platform/scene/World.hpp"

namespace platform {
static void memTrace(const char* what) {
  static bool on = std::getenv("RPERF_MEM") != nullptr;
  if (!on) return;
  glFinish();
  double llvm = 0, anon = 0, dri = 0, total = 0;
  if (FILE* f = std::fopen("/proc/self/smaps", "r")) {
    char line[512];
    int kind = 0;
    while (std::fgets(line, sizeof line, f)) {
      unsigned long a, b;
      char name[400] = "";
      if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %399s", &a, &b, name) >= 2 && std::strchr(line, '-') && line[0] != 'R') {
        std::string n = name;
        kind = n.find("libLLVM") != std::string::npos ? 1 : (n.empty() || n[0] == '[') ? 2 : n.find("dri") != std::string::npos ? 3 : 0;
      } else if (std::strncmp(line, "Rss:", 4) == 0) {
        double kb = std::atof(line + 4);
        total += kb;
        if (kind == 1) llvm += kb; else if (kind == 2) anon += kb; else if (kind == 3) dri += kb;
      }
    }
    std::fclose(f);
  }
  std::fprintf(stderr, "MEM %-28s total %6.1f llvm %5.1f anon %5.1f dri %4.1f\n", what, total / 1024, llvm / 1024, anon / 1024, dri / 1024);
}

class Renderer::Impl {
 public:
  Impl(World& w, Window& win) : world(w), window(win) {
    memTrace("renderer start");
    font = Font::defaultFont();
    memTrace("font");
    cache = std::make_unique<gl::GpuCache>();
    canvas = std::make_unique<gl::CanvasBatch>(window.isGles(), font);
    ok = canvas->ok();
    memTrace("canvas built");
    if (!ok) log::error("Renderer: the 2D shader failed; nothing will be drawn");
  }

  // The 3D passes are made when a camera first needs them: a frame of 2D only (a loading
  // screen) compiles just the 2D shader, and reaches the screen sooner.
  bool ensure3d() {
    if (scene) return ok3d;
    const bool gles = window.isGles();
    memTrace("before 3d");
    targets = std::make_unique<gl::FrameTargets>(gles);
    memTrace("targets(composite)");
    scene = std::make_unique<gl::ScenePass>(gles);
    memTrace("scenepass");
    effects = std::make_unique<gl::EffectsPass>(gles, font);
    memTrace("effects");
    ok3d = targets->ok() && scene->ok() && effects->ok();
    if (!ok3d) log::error("Renderer: some 3D shaders failed; the 3D frame is only cleared");
    return ok3d;
  }

  Camera* findCamera() const {
    Camera* best = nullptr;
    for (Camera* c : world.scene().findObjectsOfType<Camera>())
      if (!best || c->depth > best->depth) best = c;
    return best;
  }

  gl::FrameView makeView(const Camera& cam, int w, int h, const RenderSettings& rs, const QualitySettings& q) const {
    gl::FrameView v;
    const Transform& t = cam.transform();
    v.position = t.position();
    Quat r = t.rotation();
    v.right = r * Vec3::right();
    v.up = r * Vec3::up();
    v.forward = r * Vec3::forward();
    v.nearClip = std::max(cam.nearClip, 0.01f);
    v.farClip = std::max(std::min(cam.farClip, q.current().drawDistance), v.nearClip * 2.0f);
    v.width = w;
    v.height = h;
    v.view = cam.viewMatrix();
    v.projection = Mat4::perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f),
                                     static_cast<float>(w) / static_cast<float>(std::max(h, 1)), v.nearClip, v.farClip);
    v.viewProjection = v.projection * v.view;
    v.extractPlanes();
    v.fog = rs.fog;
    v.fogColor = rs.fog ? rs.fogColor : rs.skyHorizon;
    v.fogStart = rs.fogStart;
    v.fogEnd = std::max(rs.fogEnd, rs.fogStart + 0.01f);
    return v;
  }

  // With EMPINA_GPU_PROFILE set, each stage waits for the GL and its time goes to the
  // developer overlay (and the log every 120 frames): slow, for finding the costly stage.
  void stage(const char* name, std::chrono::steady_clock::time_point& since) {
    if (!profile) return;
    glFinish();
    auto now = std::chrono::steady_clock::now();
    float ms = std::chrono::duration<float, std::milli>(now - since).count();
    DevOverlay::reportTiming(std::string("gpu ") + name, ms);
    if (frame % 20 == 0) std::fprintf(stderr, "STAGE %s %.2f\n", name, ms);
    since = now;
  }

  void render() {
    auto t0 = std::chrono::steady_clock::now();
    auto mark = t0;
    stats = {};
    Window::Size size = window.drawableSize();
    if (size.width <= 0 || size.height <= 0) return;
    Camera::setLastScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    cache->beginFrame(frame);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.02f, 0.02f, 0.03f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Camera* cam = findCamera();
    activeCamera = cam;
    if (!cam || !ensure3d()) {
      cpuMs = elapsedMs(t0);
      return;
    }
    RenderSettings& rs = RenderSettings::of(world);
    QualitySettings& q = QualitySettings::of(world);
    const QualityLevel& level = q.current();
    if (!targets->begin(size.width, size.height, level.renderScale, level.antiAliasing)) {
      cpuMs = elapsedMs(t0);
      return;
    }
    memTrace("targets begin");
    gl::FrameView view = makeView(*cam, targets->width(), targets->height(), rs, q);
    stage("clear", mark);
    scene->prepare(world.scene(), view, q, *cache, stats);
    memTrace("shadow pass");
    stage("shadows", mark);
    targets->begin(size.width, size.height, level.renderScale, level.antiAliasing);
    Color clear = cam->drawSky ? rs.skyHorizon : cam->backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene->draw(view, rs, cam->drawSky, *cache, stats);
    memTrace("scene draw");
    stage("scene", mark);
    effects->draw(world.scene(), view, *cache, stats);
    stage("effects", mark);
    memTrace("effects draw");
    targets->present(size.width, size.height);
    memTrace("present");
    stage("present", mark);
    cpuMs = elapsedMs(t0);
  }

  void flush2D() {
    auto t0 = std::chrono::steady_clock::now();
    Window::Size size = window.drawableSize();
    if (size.width > 0 && size.height > 0) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      overlay::render(*canvas, *cache);
      memTrace("before 2d flush");
      canvas->flush(*cache, size.width, size.height);
      memTrace("2d flush");
    } else {
      canvas->clear();
    }
    cpuMs += elapsedMs(t0);
    stats.cpuMilliseconds = cpuMs;
  }

  static float elapsedMs(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  World& world;
  Window& window;
  std::shared_ptr<Font> font;
  std::unique_ptr<gl::GpuCache> cache;
  std::unique_ptr<gl::FrameTargets> targets;
  std::unique_ptr<gl::ScenePass> scene;
  std::unique_ptr<gl::EffectsPass> effects;
  std::unique_ptr<gl::CanvasBatch> canvas;
  RenderStats stats;
  Ref<Camera> activeCamera;
  float cpuMs = 0;
  int64_t frame = 0;
  bool ok = false;
  bool ok3d = false;
  bool profile = std::getenv("EMPINA_GPU_PROFILE") != nullptr;
  bool flushed = false;
};

Renderer::Renderer(World& world, Window& window) : impl_(std::make_unique<Impl>(world, window)) {}

Renderer::~Renderer() { overlay::shutdown(); }

Renderer& Renderer::of(World& world, Window& window) { return world.ensure<Renderer>(window); }

bool Renderer::ok() const { return impl_->ok && (!impl_->scene || impl_->ok3d); }

bool Renderer::prepareShaders() {
  memTrace("before prepareShaders");
  bool fine = impl_->ensure3d() && impl_->scene->buildAllVariants();
  memTrace("after prepareShaders");
  return fine && ok();
}
Camera* Renderer::activeCamera() const { return impl_->activeCamera.get(); }
const RenderStats& Renderer::stats() const { return impl_->stats; }
Window& Renderer::window() const { return impl_->window; }

void Renderer::render() {
  impl_->flushed = false;
  impl_->render();
}

void Renderer::guiBegin() {
  overlay::beginFrame(impl_->window, impl_->stats, impl_->world.service<QualitySettings>());
}

void Renderer::endFrame() {
  if (!impl_->flushed) flush2D();
  impl_->flushed = false;
  impl_->stats.cpuMilliseconds = impl_->cpuMs;
  DevOverlay::reportTiming("render (CPU)", impl_->cpuMs);
  if (++impl_->frame % 120 == 0) impl_->cache->collect();
}

void Renderer::sceneUnloaded() {
  impl_->activeCamera.reset();
  impl_->cache->collect();
}

void Renderer::flush2D() {
  impl_->flush2D();
  impl_->flushed = true;
}

void Renderer::finish() { glFinish(); }

Vec2 Renderer::screenSize() const {
  Window::Size s = impl_->window.drawableSize();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Renderer::drawRect(const Rect& r, const Color& c, const Texture* texture, float cornerRadius) {
  impl_->canvas->rect(r, c, texture, cornerRadius);
}

void Renderer::drawCircle(Vec2 center, float radius, const Color& c) { impl_->canvas->circle(center, radius, c); }

void Renderer::drawText(std::string_view utf8, const Rect& box, float pixelSize, const Color& c, TextAlign align) {
  impl_->canvas->text(utf8, box, pixelSize, c, align);
}

Vec2 Renderer::measureText(std::string_view utf8, float pixelSize) { return impl_->canvas->measure(utf8, pixelSize); }

}  // namespace platform
