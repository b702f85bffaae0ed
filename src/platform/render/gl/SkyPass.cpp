#include "platform/render/gl/SkyPass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
// The cloud texture: texels per side (it tiles), and the octaves of noise summed into it.
constexpr int kCloudSize = 128;
constexpr int kCloudOctaves = 5;

// Lattice noise that repeats every `period` cells, smoothly interpolated.
float hashCell(int x, int y, int period, uint32_t seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float tiledNoise(float u, float v, int period, uint32_t seed) {
  const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
  const float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = hashCell(x, y, period, seed), b = hashCell(x + 1, y, period, seed);
  const float c = hashCell(x, y + 1, period, seed), d = hashCell(x + 1, y + 1, period, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace

SkyPass::SkyPass(bool gles) : gles_(gles) {}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &domeVao_);
  glDeleteBuffers(1, &domeVbo_);
  glDeleteBuffers(1, &domeIbo_);
  glDeleteTextures(1, &cloudTexture_);
}

Program* SkyPass::program(bool clouds) {
  Program& p = programs_[clouds ? 1 : 0];
  bool& failed = failed_[clouds ? 1 : 0];
  if (!p.ok() && !failed) {
    failed = !p.build(clouds ? "sky with clouds" : "sky", shaders::kSkyVertex, shaders::kSkyFragment, gles_, nullptr,
                      clouds ? "#define CLOUDS 1\n" : "#define CLOUDS 0\n");
    if (!failed && !domeVao_) buildDome();
    if (!failed && clouds && !cloudTexture_) buildCloudTexture();
  }
  return p.ok() ? &p : nullptr;
}

bool SkyPass::prepare(bool clouds) { return program(clouds) != nullptr; }

void SkyPass::buildCloudTexture() {
  // Fractal noise, each octave twice as fine and half as strong, on lattices that divide the
  // texture so it tiles; then box-filtered mip levels, which keep the distant deck from
  // sparkling near the horizon. Read from the nearest level: the noise is soft enough that no
  // seam shows between levels, and blending two would cost a second read per sky pixel.
  std::vector<uint8_t> level(static_cast<size_t>(kCloudSize) * kCloudSize);
  for (int y = 0; y < kCloudSize; ++y)
    for (int x = 0; x < kCloudSize; ++x) {
      float sum = 0, weight = 0, amplitude = 1;
      int period = 4;
      for (int o = 0; o < kCloudOctaves; ++o, period *= 2, amplitude *= 0.5f) {
        const float scale = static_cast<float>(period) / kCloudSize;
        sum += amplitude * tiledNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period,
                                      static_cast<uint32_t>(o + 1));
        weight += amplitude;
      }
      level[static_cast<size_t>(y) * kCloudSize + x] = static_cast<uint8_t>(std::lround(sum / weight * 255.0f));
    }
  glGenTextures(1, &cloudTexture_);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> next;
  for (int lod = 0, w = kCloudSize;; ++lod) {
    glTexImage2D(GL_TEXTURE_2D, lod, GL_R8, w, w, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
    if (w == 1) break;
    const int nw = w / 2;
    next.assign(static_cast<size_t>(nw) * nw, 0);
    for (int y = 0; y < nw; ++y)
      for (int x = 0; x < nw; ++x) {
        const size_t i = static_cast<size_t>(y) * 2 * w + static_cast<size_t>(x) * 2;
        next[static_cast<size_t>(y) * nw + x] =
            static_cast<uint8_t>((level[i] + level[i + 1] + level[i + w] + level[i + w + 1] + 2) / 4);
      }
    level.swap(next);
    w = nw;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void SkyPass::setClouds(Program& p, const FrameView& view, const RenderSettings& rs, const Light* light) {
  const float cover = std::clamp(rs.cloudCover, 0.0f, 1.0f);
  const float drift = std::clamp(rs.cloudDrift, 0.0f, 0.05f);
  // The wind blows along one fixed heading; the offset wraps so it stays precise for hours.
  const double travelled = std::fmod(view.time * drift, 1.0);
  const Color sunColor = light ? light->color : Color{1, 1, 1, 1};
  p.set("uOffset", static_cast<float>(travelled), static_cast<float>(std::fmod(travelled * 0.35, 1.0)));
  // Noise sits between about 0.25 and 0.75: a clear sky above it, overcast below.
  p.set("uThreshold", 0.78f - 0.5f * cover);
  // Tops take a little of the sun's tint.
  auto lit = [](float c) { return std::min(1.0f, 0.74f + 0.24f * c); };
  p.setRgb("uLit", Color{lit(sunColor.r), lit(sunColor.g), lit(sunColor.b), 1});
  p.setRgb("uShade", Color{0.62f, 0.66f, 0.72f, 1});
  p.setRgb("uHaze", rs.fog ? rs.fogColor : rs.skyHorizon);
  p.set("uClouds", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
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
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rings); ++r) {
    for (uint32_t s = 0; s < kSegments; ++s) {
      uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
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
  const bool clouds = rs.clouds && rs.cloudCover > 0;
  Program* p = program(clouds);
  if (!p) return;
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Without the camera's translation: the sky is infinitely far away.
  Mat4 rotationOnly = view.view;
  rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0;
  p->use();
  p->set("uViewProj", view.projection * rotationOnly);
  p->setRgb("uTop", rs.skyTop);
  p->setRgb("uHorizon", rs.skyHorizon);
  p->setRgb("uBelow", rs.skyGround);
  p->setRgb("uFogColor", rs.fog ? rs.fogColor : rs.skyHorizon);
  if (clouds) setClouds(*p, view, rs, light);
  Vec3 toSun = light ? -light->transform().forward().normalized() : Vec3::up();
  if (toSun.sqrLength() == 0) toSun = Vec3::up();
  p->set("uSunDirection", toSun);
  p->setRgb("uSunColor", rs.sun && light ? light->color : Color{0, 0, 0, 1});
  glBindVertexArray(domeVao_);
  glDrawElements(GL_TRIANGLES, domeIndexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace platform::gl
