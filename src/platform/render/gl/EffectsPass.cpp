/*
 * Draws a scene's live particle systems and world texts as blended quads over the frame already in
 * the bound framebuffer. The constructor records two vertex layouts; draw() then sets the blending
 * state, runs drawParticles and drawTexts, and puts the state back. Both gather their vertices on
 * the CPU in vectors kept between frames and send them through streamInto. The two shader programs
 * are built by prepare() or when first needed, and a failed build is remembered so that it is not
 * tried again. The GL context must be current from construction to destruction.
 */
#include "platform/render/gl/EffectsPass.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/Shaders.hpp"
#include "platform/scene/Scene.hpp"

namespace platform::gl {

namespace {
// Clamped before scaling, so that the cast to a byte cannot wrap: 0.5 gives 127.5, which rounds to
// 128, and 1.7 gives 255.
uint8_t unit8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Replaces the contents of vbo and leaves it bound. The capacity belongs to this one buffer and
// does not shrink; it at least doubles when it grows, so that slowly rising sizes seldom change
// it. From 1000, a need of 1200 bytes makes it 2000 and a need of 5000 makes it 5000.
void streamInto(GLuint vbo, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Fresh storage without data lets the driver keep the old one for draws still under way instead
  // of waiting for them. drawParticles gains from this, as it refills one buffer for system after
  // system.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The third number is the switch: 1 with fog, 0 without. The program must be in use already,
// because glUniform calls act on the current one.
void fogUniforms(Program& p, const FrameView& view) {
  p.setRgb("uFogColor", view.fogColor);
  p.set("uFog", Vec3{view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f});
}
}  // namespace

// A null font is accepted: drawTexts then returns at once and particles still work.
EffectsPass::EffectsPass(bool gles, std::shared_ptr<Font> font) : gles_(gles), font_(std::move(font)) {
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(particleVao_);
  // A glVertexAttribPointer call records the buffer bound at that moment, so each bind must come
  // before the pointers that read from it: attribute 0 takes the shared corners, 1 to 3 the
  // per-particle data.
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const GLsizei stride = sizeof(ParticleInstance);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, x)));
  // Advances once per particle rather than per vertex, so the four corners of a quad read the same
  // particle.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  // Normalised: the shader sees bytes as 0 to 1, so 255 arrives as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, vx)));
  glVertexAttribDivisor(3, 1);

  glGenVertexArrays(1, &textVao_);
  glGenBuffers(1, &textVbo_);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  const GLsizei ts = sizeof(TextVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ts, reinterpret_cast<void*>(offsetof(TextVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ts, reinterpret_cast<void*>(offsetof(TextVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ts, reinterpret_cast<void*>(offsetof(TextVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, ts, reinterpret_cast<void*>(offsetof(TextVertex, outline)));
  glBindVertexArray(0);
}

// Built when a scene first shows particles or world text: each program costs start-up time
// and, on software rasterisers, memory for its compiled code.
bool EffectsPass::particlesReady() {
  // After one failure the flag stops further attempts; without it a broken shader would be
  // compiled and logged again in each frame that has particles.
  if (!particles_.ok() && !particlesFailed_)
    particlesFailed_ = !particles_.build("particles", shaders::kParticleVertex, shaders::kParticleFragment, gles_);
  return particles_.ok();
}

bool EffectsPass::textReady() {
  if (!text_.ok() && !textFailed_)
    textFailed_ = !text_.build("world text", shaders::kText3dVertex, shaders::kText3dFragment, gles_);
  return text_.ok();
}

bool EffectsPass::prepare(Scene& scene) {
  bool fine = true;
  if (!scene.findObjectsOfType<ParticleSystem>(true).empty()) fine = particlesReady();
  // textReady() stands before the &&, so the text program is built even when the particle program
  // has just failed.
  if (!scene.findObjectsOfType<TextMesh>(true).empty()) fine = textReady() && fine;
  return fine;
}

EffectsPass::~EffectsPass() {
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &textVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &textVbo_);
}

void EffectsPass::draw(Scene& scene, const FrameView& view, GpuCache& cache, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  // Quads are still hidden by nearer solid geometry, but write no depth, so that one transparent
  // quad does not cut out others drawn after it.
  glDepthMask(GL_FALSE);
  // Text turned by its transform may be seen from behind, which culling could remove.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  drawParticles(scene, view, stats);
  drawTexts(scene, view, cache, stats);
  glDisable(GL_BLEND);
  // Depth writes must be on again before the next frame, since glClear leaves the depth buffer
  // alone while the mask is off.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// Makes one instanced draw for each enabled system with live particles, refilling instances_ each
// time.
void EffectsPass::drawParticles(Scene& scene, const FrameView& view, RenderStats& stats) {
  std::vector<ParticleSystem*> systems;
  for (ParticleSystem* ps : scene.findObjectsOfType<ParticleSystem>())
    if (ps->enabled() && ps->aliveCount() > 0) systems.push_back(ps);
  // The list is tested first, so a scene with nothing alive does not cause the program to be
  // built.
  if (systems.empty() || !particlesReady()) return;
  // Alpha-blended systems far to near, then the additive ones, whose order does not matter.
  auto depthOf = [&](const ParticleSystem* ps) { return Vec3::dot(ps->transform().position() - view.position, view.forward); };
  std::sort(systems.begin(), systems.end(), [&](const ParticleSystem* a, const ParticleSystem* b) {
    bool addA = a->settings.blend == ParticleBlend::Additive, addB = b->settings.blend == ParticleBlend::Additive;
    // When the two differ, a goes first exactly if b is the additive one, which puts all
    // alpha-blended systems ahead.
    if (addA != addB) return addB;
    return depthOf(a) > depthOf(b);
  });
  particles_.use();
  particles_.set("uViewProj", view.viewProjection);
  particles_.set("uCameraRight", view.right);
  particles_.set("uCameraUp", view.up);
  particles_.set("uCameraPosition", view.position);
  fogUniforms(particles_, view);
  glBindVertexArray(particleVao_);
  for (ParticleSystem* ps : systems) {
    instances_.clear();
    for (const auto& p : ps->particles()) {
      Color c = ps->colorOf(p);
      instances_.push_back({p.position.x, p.position.y, p.position.z, ps->sizeOf(p),
                            {unit8(c.r), unit8(c.g), unit8(c.b), unit8(c.a)}, p.velocity.x, p.velocity.y, p.velocity.z});
    }
    bool additive = ps->settings.blend == ParticleBlend::Additive;
    // Instances are drawn in buffer order, so alpha-blended particles are put far to near along
    // the view direction within their system too.
    if (!additive)
      std::sort(instances_.begin(), instances_.end(), [&](const ParticleInstance& a, const ParticleInstance& b) {
        return Vec3::dot(Vec3{a.x, a.y, a.z} - view.position, view.forward) >
               Vec3::dot(Vec3{b.x, b.y, b.z} - view.position, view.forward);
      });
    streamInto(instanceVbo_, instanceBytes_, instances_.data(), instances_.size() * sizeof(ParticleInstance));
    // Additive colour is summed without being weighted by alpha in the blend; uAdditive tells the
    // shader which case it is in. For the other blend, alpha has its own factors so that coverage
    // builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particles_.set("uAdditive", additive ? 1 : 0);
    particles_.set("uStretch", ps->settings.stretch ? 1 : 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    ++stats.drawCalls;
  }
}

// Collects the glyphs of all visible texts into one vertex list, already in world space, so that a
// single draw call serves them all with the font's one atlas.
void EffectsPass::drawTexts(Scene& scene, const FrameView& view, GpuCache& cache, RenderStats& stats) {
  if (!font_) return;
  textVertices_.clear();
  for (TextMesh* tm : scene.findObjectsOfType<TextMesh>()) {
    if (!tm->enabled() || tm->text.empty() || tm->color.a <= 0) continue;
    Vec2 block;
    std::vector<float> lineWidths;
    std::vector<int> lineOf;
    // Laid out at size 1, so positions and widths come in em units; place() applies the character
    // size later.
    auto glyphs = font_->layout(tm->text, 1.0f, &block, &lineWidths, &lineOf);
    // Alignment values are taken to run row by row, three to a row: 5 gives column 2 and row 1, so
    // right-aligned and vertically centred.
    const int a = static_cast<int>(tm->alignment);
    const int column = a % 3, row = a / 3;
    // How far the block is moved up from the origin. For a block 3 em high: 0 hangs it below, 1.5
    // centres it and 3 stands it on top.
    float top = row == 0 ? 0.0f : row == 1 ? block.y * 0.5f : block.y;
    const Transform& t = tm->transform();
    const float size = tm->characterSize;
    Vec3 origin = t.position();
    Vec3 lossy = t.lossyScale();
    Mat4 toWorld = t.localToWorldMatrix();
    const uint8_t col[4] = {unit8(tm->color.r), unit8(tm->color.g), unit8(tm->color.b), unit8(tm->color.a)};
    const uint8_t out[4] = {unit8(tm->outlineColor.r), unit8(tm->outlineColor.g), unit8(tm->outlineColor.b),
                            unit8(tm->outlineColor.a)};
    auto place = [&](float ex, float ey) {
      // Layout runs right and down in em units; the world runs right and up.
      Vec3 local{ex * size, -ey * size, 0};
      // Facing the camera replaces the object's rotation by the camera's axes, so its scale has to
      // be applied by hand; the matrix below already holds both.
      if (tm->faceCamera) return origin + view.right * (local.x * lossy.x) + view.up * (local.y * lossy.y);
      return toWorld.transformPoint(local);
    };
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const auto& g = glyphs[i];
      float lw = lineWidths[static_cast<size_t>(lineOf[i])];
      float left = column == 0 ? 0.0f : column == 1 ? -lw * 0.5f : -lw;
      float x0 = left + g.quad.x, x1 = x0 + g.quad.width;
      float y0 = g.quad.y - top, y1 = y0 + g.quad.height;
      const Font::Glyph& gl = g.glyph;
      Vec3 p00 = place(x0, y0), p10 = place(x1, y0), p11 = place(x1, y1), p01 = place(x0, y1);
      auto v = [&](const Vec3& p, float u, float vv) {
        return TextVertex{p.x, p.y, p.z, u, vv, {col[0], col[1], col[2], col[3]}, {out[0], out[1], out[2], out[3]}};
      };
      // Two triangles sharing the diagonal p00 to p11, written out as six vertices because there
      // is no index buffer.
      textVertices_.insert(textVertices_.end(), {v(p00, gl.u0, gl.v0), v(p10, gl.u1, gl.v0), v(p11, gl.u1, gl.v1),
                                                 v(p00, gl.u0, gl.v0), v(p11, gl.u1, gl.v1), v(p01, gl.u0, gl.v1)});
    }
  }
  if (textVertices_.empty() || !textReady()) return;
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  text_.use();
  text_.set("uViewProj", view.viewProjection);
  text_.set("uCameraPosition", view.position);
  text_.set("uAtlas", 0);
  fogUniforms(text_, view);
  // The unit is chosen before cache.texture(), which may bind and upload the atlas itself.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache.texture(font_->atlas()));
  glBindVertexArray(textVao_);
  streamInto(textVbo_, textBytes_, textVertices_.data(), textVertices_.size() * sizeof(TextVertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size()));
  ++stats.drawCalls;
}

}  // namespace platform::gl
