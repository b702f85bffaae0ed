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
// disc, all in one pass. Drawn where the depth buffer is still clear.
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
  void buildDome();
  void buildCloudTexture();
  void setClouds(Program& p, const FrameView& view, const RenderSettings& settings, const Light* light);

  bool gles_;
  bool failed_[2] = {false, false};
  Program programs_[2];
  GLuint cloudTexture_ = 0;
  GLuint domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0;
  GLsizei domeIndexCount_ = 0;
};

}  // namespace platform::gl
