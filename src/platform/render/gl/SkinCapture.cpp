/*
 * Runs a mesh's vertices through the skinning shader as points and copies the captured positions
 * into the caller's vector. The program and buffer are made on first use and kept for later calls,
 * so each call needs a current GL context. A false return leaves the vector empty.
 */
#include "platform/render/gl/SkinCapture.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/Shaders.hpp"

namespace platform::gl {

SkinCapture::~SkinCapture() { glDeleteBuffers(1, &buffer_); }

bool SkinCapture::capture(GpuCache& cache, const SkinnedMeshRenderer& r, std::vector<Vec3>& positions) {
  positions.clear();
  // A failed build is remembered, so later calls return false without compiling again.
  if (!program_.ok() && !failed_)
    failed_ = !program_.build("skin capture", shaders::kSkinCaptureVertex, shaders::kSkinCaptureFragment, gles_, nullptr,
                              "#define SKINNED 1\n", "vWorld");
  if (!program_.ok() || !r.mesh) return false;
  GpuMesh* g = cache.skinned(r.mesh);
  // The largest bone index must fall inside the palette: with 20 bones, maxBone may be at most 19.
  if (!g || r.bones.empty() || r.bones.size() > 64 || r.bindPoses.size() != r.bones.size() ||
      g->maxBone >= static_cast<int>(r.bones.size()))
    return false;
  std::vector<float> palette;
  r.palette(palette);
  const size_t n = r.mesh->positions.size();
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer_);
  // Three packed floats per vertex, so 100 vertices take 1200 bytes.
  glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(n * 3 * sizeof(float)), nullptr, GL_STREAM_READ);
  program_.use();
  glUniform4fv(program_.location("uBones"), static_cast<GLsizei>(r.bones.size() * 3), palette.data());
  glBindVertexArray(g->vao);
  glEnable(GL_RASTERIZER_DISCARD);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer_);
  // Points yield one output per vertex in draw order, so captured entry i belongs to mesh vertex
  // i.
  glBeginTransformFeedback(GL_POINTS);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(n));
  glEndTransformFeedback();
  glDisable(GL_RASTERIZER_DISCARD);
  glBindVertexArray(0);
  const void* data = glMapBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0, static_cast<GLsizeiptr>(n * 3 * sizeof(float)), GL_MAP_READ_BIT);
  if (data) {
    const float* f = static_cast<const float*>(data);
    positions.resize(n);
    for (size_t i = 0; i < n; ++i) positions[i] = {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
    glUnmapBuffer(GL_TRANSFORM_FEEDBACK_BUFFER);
  }
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
  glUseProgram(0);
  return data != nullptr;
}

}  // namespace platform::gl
