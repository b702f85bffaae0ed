#pragma once
#include <epoxy/gl.h>

#include "platform/core/Vec3.hpp"
#include "platform/render/gl/FrameView.hpp"
#include "platform/render/gl/GlProgram.hpp"

namespace platform {
struct RenderSettings;
class Light;
}  // namespace platform

namespace platform::gl {

// The sky behind the opaque meshes: a dome whose vertices carry the gradient from the ground
// colour through the hazy horizon to the top (its rings crowd near the horizon, where the
// colour changes fastest), a drifting deck of clouds over its upper half, and the sun's glow and
// disc in a quad around the sun. Drawn where the depth buffer is still clear.
class SkyPass {
 public:
  explicit SkyPass(bool gles);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;
  // False once one of its programs has failed to build (logged).
  bool ok() const { return !domeFailed_ && !sunFailed_ && !cloudsFailed_; }
  // Builds both programs now (they are otherwise built on first use).
  bool prepare();
  void draw(const FrameView& view, const RenderSettings& settings, const Light* light);

 private:
  bool domeReady();
  bool sunReady();
  bool cloudsReady();
  void buildDome();
  void buildCloudTexture();
  void drawClouds(const Mat4& viewProj, const FrameView& view, const RenderSettings& settings, const Light* light);

  bool gles_;
  bool domeFailed_ = false, sunFailed_ = false, cloudsFailed_ = false;
  Program dome_, sun_, clouds_;
  GLuint cloudTexture_ = 0;
  GLsizei cloudFirstIndex_ = 0;  // the dome's triangles from the horizon up
  GLuint domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0, emptyVao_ = 0;
  GLsizei domeIndexCount_ = 0;
};

}  // namespace platform::gl
