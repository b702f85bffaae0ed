#include "platform/render/ProgramWarmup.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/Shaders.hpp"

namespace platform {

namespace {

struct Job {
  enum Kind { Lit, ShadowMap, Sky, Present };
  Kind kind;
  std::string name, defines;
  const char* vertex;
  const char* fragment;
  bool textured = false;
  size_t key = 0;
};

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The driver's code for a program depends on the state it is drawn with (targets' formats,
// depth test, blending, the sampled textures' formats and filters, the vertex layout): each
// draw below repeats what the scene pass sets for the same program, and a difference costs
// only that program's compile on the window's context again.
class Drawer {
 public:
  Drawer(bool gles, const QualityLevel& level, int frameWidth, int frameHeight) : gles_(gles) {
    cache_.setTextureFiltering(level.trilinear, level.anisotropy);
    mesh_ = Mesh::box({1, 1, 1});
    // The generated ground textures: tiled, mipmapped, filtered.
    texture_ = Texture::create(64, 64);
    texture_->repeat = true;
    texture_->mipmaps = true;
    shadowResolution_ = std::max(level.shadowResolution, 1);
    shadowCascades_ = std::clamp(level.shadowCascades, 1, 3);
    linearShadows_ = level.shadowFilter != ShadowFilter::Hard;

    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 4, 4);
    glGenFramebuffers(1, &frame_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);

    glGenTextures(1, &shadow_);
    glBindTexture(GL_TEXTURE_2D, shadow_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowResolution_ * shadowCascades_, shadowResolution_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    const GLint filter = linearShadows_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFrame_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrame_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The sky's cloud noise: one channel, tiled, mipmapped, read from the nearest level.
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t grey[16] = {};
    for (int lod = 0, w = 4; w >= 1; ++lod, w /= 2) glTexImage2D(GL_TEXTURE_2D, lod, GL_R8, w, w, 0, GL_RED, GL_UNSIGNED_BYTE, grey);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    const float directions[9] = {};
    glBufferData(GL_ARRAY_BUFFER, sizeof(directions), directions, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    // The 3D frame as the window's pass reads it: what matters is whether each side is a power of two.
    glGenTextures(1, &frameCopy_);
    glBindTexture(GL_TEXTURE_2D, frameCopy_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, powerOfTwo(frameWidth) ? 4 : 3, powerOfTwo(frameHeight) ? 4 : 3, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &emptyVao_);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A zero matrix puts every vertex at w = 0: clipped, nothing is drawn.
    cache_.uploadInstances(std::vector<float>(16, 0.0f));
  }

  ~Drawer() {
    glDeleteFramebuffers(1, &frame_);
    glDeleteFramebuffers(1, &shadowFrame_);
    glDeleteTextures(1, &color_);
    glDeleteTextures(1, &shadow_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &clouds_);
    glDeleteTextures(1, &frameCopy_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &emptyVao_);
  }

  void draw(const Job& job) {
    gl::Program program;
    if (!program.build(job.name + ", ahead", job.vertex, job.fragment, gles_, nullptr, job.defines)) return;
    gl::GpuMesh* mesh = cache_.mesh(mesh_);
    if (!mesh) return;
    program.use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    if (job.kind == Job::Sky) {
      glBindFramebuffer(GL_FRAMEBUFFER, frame_);
      glViewport(0, 0, 4, 4);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      program.set("uClouds", 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, clouds_);
      glBindVertexArray(skyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glDepthMask(GL_TRUE);
    } else if (job.kind == Job::Present) {
      // Into the hidden window's buffer, of the window's format; nothing is drawn anyway.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, 0, 0);
      program.set("uFrame", 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, frameCopy_);
      glBindVertexArray(emptyVao_);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      glDisable(GL_SCISSOR_TEST);
    } else if (job.kind == Job::ShadowMap) {
      glBindFramebuffer(GL_FRAMEBUFFER, shadowFrame_);
      glViewport(0, 0, shadowResolution_, shadowResolution_);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 2.0f);
      const GLsizei count = cache_.bindDepthInstances(*mesh, 0);
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, 1);
      glDisable(GL_POLYGON_OFFSET_FILL);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, frame_);
      glViewport(0, 0, 4, 4);
      program.set("uTexture", 0);
      program.set("uShadowMap", 1);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadow_);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, job.textured ? cache_.texture(texture_) : cache_.whiteTexture());
      cache_.bindInstances(*mesh, 0);
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    }
    glBindVertexArray(0);
    // The code is made in the draw call; finishing also hands the cache its copy.
    glFinish();
  }

 private:
  bool gles_;
  gl::GpuCache cache_;
  std::shared_ptr<Mesh> mesh_;
  TexturePtr texture_;
  int shadowResolution_ = 1, shadowCascades_ = 1;
  bool linearShadows_ = false;
  GLuint color_ = 0, depth_ = 0, frame_ = 0, shadow_ = 0, shadowFrame_ = 0;
  GLuint clouds_ = 0, skyVao_ = 0, skyVbo_ = 0, frameCopy_ = 0, emptyVao_ = 0;
};

}  // namespace

struct ProgramWarmup::Impl {
  SDL_Window* window = nullptr;
  std::atomic<bool> done{false};
  std::jthread worker;
};

std::unique_ptr<ProgramWarmup> ProgramWarmup::start(Window& window, const QualityLevel& level) {
  if (!QualitySettings::isSoftwareRasteriser(window.contextDescription())) return nullptr;
  auto* sdlWindow = static_cast<SDL_Window*>(window.sdlWindow());
  SDL_GLContext own = SDL_GL_GetCurrentContext();
  if (!sdlWindow || !own) return nullptr;
  const auto creating = std::chrono::steady_clock::now();
  // A hidden window of its own, of the same pixel format (the attributes the window was made
  // with still hold): a surface may be current on one thread only.
  SDL_Window* hidden = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext shared = nullptr;
  if (hidden) {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    shared = SDL_GL_CreateContext(hidden);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  }
  // Creating a context makes it current: the window's goes back.
  SDL_GL_MakeCurrent(sdlWindow, own);
  if (!shared) {
    log::debug("Renderer: no second context to compile programs ahead: {}", SDL_GetError());
    if (hidden) SDL_DestroyWindow(hidden);
    return nullptr;
  }
  log::debug("Renderer: a second context to compile programs ahead, made in {:.1f} ms",
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - creating).count());

  // What a 3D scene's first frame draws at this level: its textured and plain lit programs with
  // the level's shadows, the shadow map's, a cloudy sky and the pass that scales the frame to
  // the window. The window's context draws the shadow map and the plain program first (and
  // takes them over if this has not started them), the textured one next, then the sky and the
  // window's pass: this goes the other way from the costliest.
  const int mode = level.shadowResolution <= 0                      ? 0
                   : level.shadowFilter == ShadowFilter::Soft       ? 3
                   : level.shadowFilter == ShadowFilter::Smooth     ? 2
                                                                    : 1;
  const int cascades = std::clamp(level.shadowCascades, 1, 3);
  const bool gles = window.isGles();
  const Window::Size size = window.drawableSize();
  const auto scaled = [&](int side) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * std::clamp(level.renderScale, 0.25f, 1.0f))));
  };
  const int frameWidth = scaled(size.width), frameHeight = scaled(size.height);
  std::vector<Job> jobs;
  jobs.push_back({Job::Lit, "lit", gl::shaders::litDefines(mode, false, true, cascades, false), gl::shaders::kLitVertex,
                  gl::shaders::kLitFragment, true});
  jobs.push_back({Job::Sky, "sky with clouds", "#define CLOUDS 1\n", gl::shaders::kSkyVertex, gl::shaders::kSkyFragment});
  if (level.antiAliasing == AntiAliasing::PostFilter)
    jobs.push_back({Job::Present, "edge filter", "", gl::shaders::kCompositeVertex, gl::shaders::kCompositeFragment});
  else if (level.antiAliasing == AntiAliasing::None && (frameWidth != size.width || frameHeight != size.height))
    jobs.push_back({Job::Present, "upscale", "", gl::shaders::kCompositeVertex, gl::shaders::kUpscaleFragment});
  jobs.push_back({Job::Lit, "lit", gl::shaders::litDefines(mode, false, false, cascades, false), gl::shaders::kLitVertex,
                  gl::shaders::kLitFragment, false});
  if (mode != 0) jobs.push_back({Job::ShadowMap, "shadow depth", "", gl::shaders::kDepthVertex, gl::shaders::kDepthFragment});
  for (Job& j : jobs) {
    j.key = gl::ahead::key(j.vertex, j.fragment, j.defines, gles);
    gl::ahead::queue(j.key);
  }

  std::unique_ptr<ProgramWarmup> w(new ProgramWarmup());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->window = hidden;
  std::atomic<bool>& done = w->impl_->done;
  w->impl_->worker = std::jthread([hidden, shared, jobs = std::move(jobs), gles, level, frameWidth, frameHeight, &done] {
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    const auto started = std::chrono::steady_clock::now();
    if (SDL_GL_MakeCurrent(hidden, shared) != 0) {
      log::debug("Renderer: the context to compile programs ahead cannot be used: {}", SDL_GetError());
      for (const Job& j : jobs)
        if (gl::ahead::start(j.key)) gl::ahead::finish(j.key);
      SDL_GL_DeleteContext(shared);
      done = true;
      return;
    }
    int compiled = 0;
    {
      Drawer drawer(gles, level, frameWidth, frameHeight);
      for (const Job& j : jobs) {
        if (!gl::ahead::start(j.key)) continue;
        drawer.draw(j);
        gl::ahead::finish(j.key);
        ++compiled;
      }
    }
    SDL_GL_MakeCurrent(hidden, nullptr);
    SDL_GL_DeleteContext(shared);
    done = true;
    log::debug("Renderer: {} programs compiled ahead in {:.1f} ms", compiled,
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  });
  return w;
}

bool ProgramWarmup::done() const { return impl_->done; }

ProgramWarmup::~ProgramWarmup() {
  if (impl_->worker.joinable()) impl_->worker.join();
  if (impl_->window) SDL_DestroyWindow(impl_->window);
}

}  // namespace platform
