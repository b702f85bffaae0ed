#include "platform/render/gl/SkyPass.hpp"

#include <cmath>
#include <vector>

#include "platform/core/MathUtil.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/gl/Shaders.hpp"
#include "platform/scene/Transform.hpp"

namespace platform::gl {

namespace {

// Degrees of elevation of the dome's rings. The colour follows the square root of the
// elevation above the horizon and the haze falls off within a few degrees of it: rings are
// close there, so that the colour between them, blended linearly, stays within about one
// step of 8-bit colour of the exact gradient. Below, the ground colour is reached at
// asin(1/6).
constexpr float kRings[] = {-90, -60, -35, -20, -13, -9.594f, -6, -4, -2.5f, -1.5f, -1, -0.5f, -0.25f, 0,
                            0.25f, 0.5f, 1, 1.5f, 2.5f, 4, 6, 9, 13, 18, 25, 35, 50, 70, 90};
constexpr int kSegments = 32;  // around the horizon
// Half the angle the sun's quad spans: its glow is below half a step of 8-bit colour there.
constexpr float kSunQuadHalfAngle = 28.0f;

}  // namespace

SkyPass::SkyPass(bool gles) : gles_(gles) { glGenVertexArrays(1, &emptyVao_); }

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &domeVao_);
  glDeleteBuffers(1, &domeVbo_);
  glDeleteBuffers(1, &domeIbo_);
  glDeleteVertexArrays(1, &emptyVao_);
}

bool SkyPass::domeReady() {
  if (!dome_.ok() && !domeFailed_) {
    domeFailed_ = !dome_.build("sky", shaders::kSkyDomeVertex, shaders::kSkyDomeFragment, gles_);
    if (!domeFailed_) buildDome();
  }
  return dome_.ok();
}

bool SkyPass::sunReady() {
  if (!sun_.ok() && !sunFailed_) sunFailed_ = !sun_.build("sun", shaders::kSunVertex, shaders::kSunFragment, gles_);
  return sun_.ok();
}

bool SkyPass::prepare() {
  bool dome = domeReady();
  bool sun = sunReady();
  return dome && sun;
}

void SkyPass::buildDome() {
  std::vector<float> directions;
  std::vector<uint32_t> indices;
  const int rings = static_cast<int>(sizeof(kRings) / sizeof(kRings[0]));
  for (int r = 0; r < rings; ++r) {
    const float elevation = kRings[r] * kDeg2Rad;
    for (int s = 0; s <= kSegments; ++s) {
      const float azimuth = static_cast<float>(s) / kSegments * 2.0f * kPi;
      directions.insert(directions.end(), {std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                           std::cos(elevation) * std::sin(azimuth)});
    }
  }
  const uint32_t row = kSegments + 1;
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < kSegments; ++s) {
      uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  glGenVertexArrays(1, &domeVao_);
  glGenBuffers(1, &domeVbo_);
  glGenBuffers(1, &domeIbo_);
  glBindVertexArray(domeVao_);
  glBindBuffer(GL_ARRAY_BUFFER, domeVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(float)), directions.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  domeIndexCount_ = static_cast<GLsizei>(indices.size());
}

void SkyPass::draw(const FrameView& view, const RenderSettings& rs, const Light* light) {
  if (!domeReady()) return;
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Without the camera's translation: the sky is infinitely far away.
  Mat4 rotationOnly = view.view;
  rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0;
  const Mat4 viewProj = view.projection * rotationOnly;
  dome_.use();
  dome_.set("uViewProj", viewProj);
  dome_.setRgb("uTop", rs.skyTop);
  dome_.setRgb("uHorizon", rs.skyHorizon);
  dome_.setRgb("uBelow", rs.skyGround);
  dome_.setRgb("uFogColor", rs.fog ? rs.fogColor : rs.skyHorizon);
  glBindVertexArray(domeVao_);
  glDrawElements(GL_TRIANGLES, domeIndexCount_, GL_UNSIGNED_INT, nullptr);

  if (rs.sun && light && sunReady()) {
    Vec3 toSun = -light->transform().forward().normalized();
    if (toSun.sqrLength() == 0) toSun = Vec3::up();
    Vec3 side = Vec3::cross(std::fabs(toSun.y) > 0.99f ? Vec3::forward() : Vec3::up(), toSun).normalized();
    Vec3 up = Vec3::cross(toSun, side);
    const float extent = std::tan(kSunQuadHalfAngle * kDeg2Rad);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    sun_.use();
    sun_.set("uViewProj", viewProj);
    sun_.set("uSunDirection", toSun);
    sun_.set("uSide", side * extent);
    sun_.set("uUp", up * extent);
    sun_.setRgb("uSunColor", light->color);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace platform::gl
