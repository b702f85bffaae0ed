/*
 * Gives the scene an offscreen frame to draw into and then carries that frame to the window.
 * begin() works out size and sample count, remakes the GL objects when these have changed, and
 * leaves the right framebuffer bound; present() relies on the size, samples and mode that begin()
 * stored. With multisampling there are two framebuffers, and the single-sample one holds the
 * texture the filter and upscale programs read. If a program cannot be built, present() falls back
 * to a blit.
 */
#include "platform/render/gl/FrameTargets.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/render/gl/Shaders.hpp"

namespace platform::gl {

// The full-screen draw in present() reads no attributes, but a core profile still refuses to draw
// without a vertex array bound.
FrameTargets::FrameTargets(bool gles) : gles_(gles) { glGenVertexArrays(1, &emptyVao_); }

bool FrameTargets::filterReady() {
  // Built on first use: levels without the filter never pay for its program.
  if (!composite_.ok() && !filterFailed_)
    filterFailed_ = !composite_.build("edge filter", shaders::kCompositeVertex, shaders::kCompositeFragment, gles_);
  return composite_.ok();
}

// As with the filter, a failure is remembered, and present() then uses the blitter without
// compiling again in later frames.
bool FrameTargets::upscaleReady() {
  if (!upscale_.ok() && !upscaleFailed_)
    upscaleFailed_ = !upscale_.build("upscale", shaders::kCompositeVertex, shaders::kUpscaleFragment, gles_);
  return upscale_.ok();
}

// Follows the same choice as present(): the edge filter comes first because its draw also does the
// scaling.
bool FrameTargets::prepare(int windowWidth, int windowHeight, float renderScale, AntiAliasing aa) {
  if (aa == AntiAliasing::PostFilter) return filterReady();
  if (scaledSize(windowWidth, renderScale) != windowWidth || scaledSize(windowHeight, renderScale) != windowHeight)
    return upscaleReady();
  return true;
}

// The scale is held to 0.25 to 1 and the result to at least 1 pixel: 1281 at 0.5 gives 640.5,
// rounded to 641, while 1 at 0.25 would round to 0 and becomes 1.
int FrameTargets::scaledSize(int windowSize, float renderScale) {
  float scale = std::clamp(renderScale, 0.25f, 1.0f);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(windowSize) * scale)));
}

FrameTargets::~FrameTargets() {
  release();
  glDeleteVertexArrays(1, &emptyVao_);
}

// GL ignores the name 0 when deleting, so this also works on a set that was only partly made. A
// zero fbo_ makes begin() build anew and present() do nothing.
void FrameTargets::release() {
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool FrameTargets::begin(int ww, int wh, float renderScale, AntiAliasing aa) {
  if (ww <= 0 || wh <= 0) return false;
  int w = scaledSize(ww, renderScale), h = scaledSize(wh, renderScale);
  int samples = aa == AntiAliasing::Msaa4 ? 4 : aa == AntiAliasing::Msaa2 ? 2 : 0;
  if (samples > 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The driver's limit wins: 4 samples asked with a limit of 2 gives 2, and a limit of 1 turns
    // multisampling off.
    samples = std::min(samples, static_cast<int>(maxSamples));
    if (samples < 2) samples = 0;
  }
  // Compared after the cap, so a request the driver cannot fully meet does not rebuild the targets
  // each frame.
  if (w != width_ || h != height_ || samples != samples_ || !fbo_) {
    release();
    width_ = w;
    height_ = h;
    samples_ = samples;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mip levels; this texture has one level and would be
    // incomplete with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // With multisampling, depth belongs to the other framebuffer, and this one just receives
    // resolved colour.
    if (samples == 0) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 0) {
      glGenFramebuffers(1, &msaaFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
      glGenRenderbuffers(1, &msaaColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
      // Same format and size as color_, as the resolve on GLES requires; colour and depth must
      // also share a sample count for the framebuffer to be complete.
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
      glGenRenderbuffers(1, &msaaDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
      complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // The error is logged once, but the next begin() tries again, since release() has cleared
    // fbo_.
    if (!complete) {
      if (!failed_) log::error("Renderer: the {}x{} frame buffer ({} samples) is incomplete", w, h, samples);
      failed_ = true;
      release();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  aa_ = aa;
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msaaFbo_ : fbo_);
  glViewport(0, 0, width_, height_);
  return true;
}

void FrameTargets::present(int ww, int wh) {
  if (!fbo_) return;
  const bool scaled = width_ != ww || height_ != wh;
  // The post filter is not skipped by this shortcut: samples are above 0 just for the two
  // multisampling modes.
  if (samples_ > 0 && !scaled && !gles_) {
    // Resolved straight into the window: one full-screen copy, not two. (GLES resolves only
    // between buffers of one format, and the window's need not be the frame's.)
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, ww, wh);
    return;
  }
  // A multisampled blit cannot change the size, so the frame is resolved at its own size here and
  // scaled in the next step.
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // If the edge filter is wanted but failed to build, a scaled frame still gets the upscale
  // program; otherwise the blit below is used.
  Program* pass = aa_ == AntiAliasing::PostFilter && filterReady() ? &composite_ : scaled && upscaleReady() ? &upscale_ : nullptr;
  if (!pass) {
    // A copy of the same size: the blitter's plain memory copy beats any draw.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, ww, wh);
    return;
  }
  // Scaling up (and the edge filter) is a full-screen draw of a program of our own: on software
  // rasterisers as fast as the blitter's scaled copy, and it spares compiling the blitter's.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // begin() left the viewport at the frame's size, which would fill just a part of a larger
  // window.
  glViewport(0, 0, ww, wh);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  pass->use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  pass->set("uFrame", 0);
  // Window pixels per frame pixel across: a 1920 window over a 960 frame gives 2.
  if (pass == &composite_) pass->set("uPixelsPerTexel", static_cast<float>(ww) / static_cast<float>(width_));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace platform::gl
