#include "platform/render/Renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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
#include "platform/render/gl/SkinCapture.hpp"
#include "platform/scene/World.hpp"

namespace platform {

class Renderer::Impl {
 public:
  Impl(World& w, Window& win) : world(w), window(win) {
    font = Font::defaultFont();
    cache = std::make_unique<gl::GpuCache>();
    canvas = std::make_unique<gl::CanvasBatch>(window.isGles(), font);
    ok = canvas->ok();
    if (!ok) log::error("Renderer: the 2D shader failed; nothing will be drawn");
  }

  // The 3D passes are made when a camera first needs them: a frame of 2D only (a loading
  // screen) compiles just the 2D shader, and reaches the screen sooner. Their programs are
  // built as they are first needed; one that fails leaves out what it draws (logged).
  void ensure3d() {
    if (scene) return;
    const bool gles = window.isGles();
    targets = std::make_unique<gl::FrameTargets>(gles);
    scene = std::make_unique<gl::ScenePass>(gles);
    effects = std::make_unique<gl::EffectsPass>(gles, font);
  }

  Camera* findCamera() const {
    Camera* best = nullptr;
    for (Camera* c : world.scene().findObjectsOfType<Camera>())
      if (c->enabled() && (!best || c->depth > best->depth)) best = c;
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
    v.time = world.time().time;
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
    std::vector<float>& times = stageTimes[name];
    times.push_back(ms);
    if (times.size() >= 30) {
      // The median, which a descheduled frame or two on a busy machine leaves alone.
      std::nth_element(times.begin(), times.begin() + 15, times.end());
      log::info("Renderer: stage {} took {:.2f} ms (median of 30 frames)", name, times[15]);
      times.clear();
    }
    since = now;
  }

  // The frame's setup and shadow maps, once per frame: at prepareFrame() or else at render().
  // Nothing here draws into the window, which may still hold the frame before, not yet shown.
  // False when the frame has no 3D part (no camera, an empty window, no frame buffer).
  bool beginFrame() {
    const int64_t count = world.time().frameCount;
    if (begunFrame == count) return threeD;
    begunFrame = count;
    threeD = false;
    auto t0 = std::chrono::steady_clock::now();
    auto mark = t0;
    stats = {};
    cpuMs = 0;
    size = window.drawableSize();
    if (size.width <= 0 || size.height <= 0) return false;
    Camera::setLastScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    cache->beginFrame(frame);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    camera = findCamera();
    activeCamera = camera;
    QualitySettings& q = QualitySettings::of(world);
    const QualityLevel& level = q.current();
    cache->setTextureFiltering(level.trilinear, level.anisotropy);
    if (camera) ensure3d();
    if (camera && targets->begin(size.width, size.height, level.renderScale, level.antiAliasing)) {
      view = makeView(*camera, targets->width(), targets->height(), RenderSettings::of(world), q);
      stage("setup", mark);
      scene->prepare(world.scene(), view, q, *cache, stats);
      // Hands the shadow map to the rasteriser's threads while this one goes on.
      glFlush();
      stage("shadows", mark);
      threeD = true;
    }
    cpuMs = elapsedMs(t0);
    return threeD;
  }

  void render() {
    const bool withScene = beginFrame();
    if (size.width <= 0 || size.height <= 0) return;
    auto t0 = std::chrono::steady_clock::now();
    auto mark = t0;
    if (!withScene) {
      clearWindow(size);
      cpuMs += elapsedMs(t0);
      return;
    }
    Camera& cam = *camera;
    RenderSettings& rs = RenderSettings::of(world);
    const QualityLevel& level = QualitySettings::of(world).current();
    targets->begin(size.width, size.height, level.renderScale, level.antiAliasing);
    if (cam.drawSky) {
      // The sky fills every pixel that geometry leaves: only depth needs clearing.
      glClear(GL_DEPTH_BUFFER_BIT);
    } else {
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scene->draw(view, rs, cam.drawSky, *cache, stats);
    stage("scene", mark);
    effects->draw(world.scene(), view, *cache, stats);
    // And the scene, while the frame's scaling up and 2D are submitted.
    glFlush();
    stage("effects", mark);
    // Covers the whole window, so the window needs no clear of its own.
    targets->present(size.width, size.height);
    // The scaling up is rasterised while the frame's 2D is built.
    glFlush();
    stage("present", mark);
    if (profile && frame % 30 == 0)
      log::info("Renderer: {} draw calls, {} triangles, {} objects, {} shadow casters", stats.drawCalls, stats.triangles,
                stats.objects, stats.shadowCasters);
    cpuMs += elapsedMs(t0);
  }

  void clearWindow(Window::Size size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.02f, 0.02f, 0.03f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void flush2D() {
    auto t0 = std::chrono::steady_clock::now();
    Window::Size size = window.drawableSize();
    if (size.width > 0 && size.height > 0) {
      auto mark = t0;
      if (profile) glFinish();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      overlay::render(*canvas, *cache);
      canvas->flush(*cache, size.width, size.height);
      stage("2d", mark);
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
  std::unique_ptr<gl::SkinCapture> skinCapture;
  RenderStats stats;
  Ref<Camera> activeCamera;
  // The frame begun by beginFrame(), for render().
  int64_t begunFrame = -1;
  bool threeD = false;
  Window::Size size;
  Camera* camera = nullptr;
  gl::FrameView view;
  float cpuMs = 0;
  int64_t frame = 0;
  bool ok = false;
  bool profile = std::getenv("EMPINA_GPU_PROFILE") != nullptr;
  std::map<std::string, std::vector<float>> stageTimes;
  bool flushed = false;
};

Renderer::Renderer(World& world, Window& window) : impl_(std::make_unique<Impl>(world, window)) {}

Renderer::~Renderer() { overlay::shutdown(); }

Renderer& Renderer::of(World& world, Window& window) { return world.ensure<Renderer>(window); }

bool Renderer::ok() const {
  const Impl& i = *impl_;
  return i.ok && (!i.scene || (i.targets->ok() && i.scene->ok() && i.effects->ok()));
}

bool Renderer::prepareShaders() {
  Impl& i = *impl_;
  i.ensure3d();
  QualitySettings& q = QualitySettings::of(i.world);
  bool fine = i.scene->prepare(i.world.scene(), q);
  fine = i.effects->prepare(i.world.scene()) && fine;
  Window::Size size = i.window.drawableSize();
  fine = i.targets->prepare(size.width, size.height, q.current().renderScale, q.antiAliasing()) && fine;
  // Right after a frame: what it drew through stand-in programs gets its own compiled now.
  if (i.begunFrame == i.world.time().frameCount && i.threeD &&
      i.targets->begin(size.width, size.height, q.current().renderScale, q.antiAliasing()))
    i.scene->drawTwinnedVariants(*i.cache);
  if (size.width > 0 && size.height > 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    i.canvas->drawDeferredShapes(size.width, size.height);
  }
  glUseProgram(0);
  return fine && ok();
}
Camera* Renderer::activeCamera() const { return impl_->activeCamera.get(); }
const RenderStats& Renderer::stats() const { return impl_->stats; }
Window& Renderer::window() const { return impl_->window; }

void Renderer::prepareFrame() { impl_->beginFrame(); }

void Renderer::render() {
  impl_->flushed = false;
  impl_->render();
}

void Renderer::guiBegin() {
  overlay::beginFrame(impl_->window, impl_->stats, impl_->world.service<QualitySettings>());
}

void Renderer::endFrame() {
  if (!impl_->flushed) flush2D();
  // The frame is rasterised while the next one is simulated, until the window's swap waits for it.
  glFlush();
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

bool Renderer::skinOnGpu(const SkinnedMeshRenderer& r, std::vector<Vec3>& positions) {
  if (!impl_->skinCapture) impl_->skinCapture = std::make_unique<gl::SkinCapture>(impl_->window.isGles());
  return impl_->skinCapture->capture(*impl_->cache, r, positions);
}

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
