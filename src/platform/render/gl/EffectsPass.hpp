#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/render/Font.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/gl/FrameView.hpp"
#include "platform/render/gl/GlProgram.hpp"

namespace platform {
class Scene;
}

namespace platform::gl {

class GpuCache;

// What is drawn after the lit meshes and the sky: particles (camera-facing, soft, alpha or
// additive) and text placed in the world.
class EffectsPass {
 public:
  EffectsPass(bool gles, std::shared_ptr<Font> font);
  ~EffectsPass();
  EffectsPass(const EffectsPass&) = delete;
  EffectsPass& operator=(const EffectsPass&) = delete;
  // False once a program has failed to build (logged).
  bool ok() const { return !particlesFailed_ && !textFailed_; }
  // Builds now the programs the scene can use: particles if it has particle systems, world
  // text if it has text meshes (active or not). Others are built when first needed.
  bool prepare(Scene& scene);

  void draw(Scene& scene, const FrameView& view, GpuCache& cache, RenderStats& stats);

 private:
  struct ParticleInstance {
    float x, y, z, size;
    uint8_t color[4];
    float vx, vy, vz;
  };
  struct TextVertex {
    float x, y, z, u, v;
    uint8_t color[4];
    uint8_t outline[4];
  };
  void drawParticles(Scene& scene, const FrameView& view, RenderStats& stats);
  void drawTexts(Scene& scene, const FrameView& view, GpuCache& cache, RenderStats& stats);
  bool particlesReady();
  bool textReady();

  bool gles_;
  bool particlesFailed_ = false, textFailed_ = false;
  std::shared_ptr<Font> font_;
  Program particles_, text_;
  GLuint quadVbo_ = 0, particleVao_ = 0, instanceVbo_ = 0;
  GLuint textVao_ = 0, textVbo_ = 0;
  size_t instanceBytes_ = 0, textBytes_ = 0;
  std::vector<ParticleInstance> instances_;
  std::vector<TextVertex> textVertices_;
};

}  // namespace platform::gl
