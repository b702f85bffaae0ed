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

// The sky behind the opaque meshes: the gradient from the ground colour through the hazy horizon
// to the top, a drifting deck of clouds overhead, and the sun's glow and disc, all in one pass of
// one triangle over the screen on the far plane. Drawn after the opaque meshes, so only the
// pixels they left (the depth buffer still clear) run its shader.
class SkyPass {
 public:
  explicit SkyPass(bool gles);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;
  // False once one of its programs has failed to build (logged).
  bool ok() const { return !failed_[0] && !failed_[1]; }
  // Builds now the program a sky with or without clouds draws with (otherwise built on first
  // use).
  bool prepare(bool clouds);
  void draw(const FrameView& view, const RenderSettings& settings, const Light* light);

 private:
  // The program for a clear sky (0) or one with clouds (1); null when it does not build.
  Program* program(bool clouds);
  void buildCloudTexture();
  void setClouds(Program& p, const FrameView& view, const RenderSettings& settings, const Light* light);

  bool gles_;
  bool failed_[2] = {false, false};
  Program programs_[2];
  GLuint cloudTexture_ = 0;
  GLuint emptyVao_ = 0;  // the triangle's corners come from the vertex index
};

}  // namespace platform::gl
