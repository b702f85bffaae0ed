#pragma once
#include <vector>

#include "platform/core/Vec3.hpp"
#include "platform/render/gl/GlProgram.hpp"

namespace platform {
class SkinnedMeshRenderer;
}

namespace platform::gl {

class GpuCache;

// Bends a skinned mesh with the scene pass's own skinning code and reads the world positions
// back through transform feedback, with no rasterising: how the GPU's result is checked
// against the CPU's.
class SkinCapture {
 public:
  explicit SkinCapture(bool gles) : gles_(gles) {}
  ~SkinCapture();
  SkinCapture(const SkinCapture&) = delete;
  SkinCapture& operator=(const SkinCapture&) = delete;
  bool capture(GpuCache& cache, const SkinnedMeshRenderer& renderer, std::vector<Vec3>& positions);

 private:
  bool gles_;
  bool failed_ = false;
  Program program_;
  GLuint buffer_ = 0;
};

}  // namespace platform::gl
