#pragma once
#include <epoxy/gl.h>

#include "platform/render/QualitySettings.hpp"
#include "platform/render/gl/GlProgram.hpp"

namespace platform::gl {

// Where the 3D frame is drawn (at the quality's render scale, multisampled when asked) and how
// it reaches the window: resolved, then scaled up (bilinear), optionally through the edge filter.
class FrameTargets {
 public:
  explicit FrameTargets(bool gles);
  ~FrameTargets();
  FrameTargets(const FrameTargets&) = delete;
  FrameTargets& operator=(const FrameTargets&) = delete;
  // False once one of its programs has failed to build (logged); frames are then copied by
  // the blitter.
  bool ok() const { return !filterFailed_ && !upscaleFailed_; }
  // Builds now the program that presents frames at this size, scale and anti-aliasing (the
  // edge filter, or the plain scaling up); otherwise it is built on first use.
  bool prepare(int windowWidth, int windowHeight, float renderScale, AntiAliasing aa);

  // Makes (or keeps) targets for a window of width x height; binds the one to draw into and
  // sets the viewport. False when the framebuffer cannot be made (logged once).
  bool begin(int windowWidth, int windowHeight, float renderScale, AntiAliasing aa);
  int width() const { return width_; }
  int height() const { return height_; }
  // Resolves and draws the frame into the window's framebuffer.
  void present(int windowWidth, int windowHeight);

 private:
  static int scaledSize(int windowSize, float renderScale);
  void release();
  bool filterReady();
  bool upscaleReady();
  bool gles_;
  Program composite_, upscale_;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint emptyVao_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  AntiAliasing aa_ = AntiAliasing::None;
  bool failed_ = false;
  bool filterFailed_ = false, upscaleFailed_ = false;
};

}  // namespace platform::gl
