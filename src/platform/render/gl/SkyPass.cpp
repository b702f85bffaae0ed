#include "platform/render/gl/SkyPass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/gl/Shaders.hpp"
#include "platform/scene/Transform.hpp"

namespace platform::gl {

namespace {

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
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteTextures(1, &cloudTexture_);
}

Program* SkyPass::program(bool clouds) {
  Program& p = programs_[clouds ? 1 : 0];
  bool& failed = failed_[clouds ? 1 : 0];
  if (!p.ok() && !failed) {
    failed = !p.build(clouds ? "sky with clouds" : "sky", shaders::kSkyVertex, shaders::kSkyFragment, gles_, nullptr,
                      clouds ? "#define CLOUDS 1\n" : "#define CLOUDS 0\n");
    if (!failed && !emptyVao_) glGenVertexArrays(1, &emptyVao_);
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

void SkyPass::draw(const FrameView& view, const RenderSettings& rs, const Light* light) {
  const bool clouds = rs.clouds && rs.cloudCover > 0;
  Program* p = program(clouds);
  if (!p) return;
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Without the camera's translation: the sky is infinitely far away. The directions through
  // the triangle's corners come back through the inverse of the view's rotation and projection.
  Mat4 rotationOnly = view.view;
  rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0;
  const Mat4 toWorld = (view.projection * rotationOnly).inverse();
  const float corners[3][2] = {{-1, -1}, {3, -1}, {-1, 3}};
  float directions[9];
  for (int c = 0; c < 3; ++c) {
    // A point on the near plane: its w is far from zero whatever the clip distances.
    const float x = corners[c][0], y = corners[c][1], z = -1;
    float h[4];
    for (int r = 0; r < 4; ++r) h[r] = toWorld.at(r, 0) * x + toWorld.at(r, 1) * y + toWorld.at(r, 2) * z + toWorld.at(r, 3);
    for (int r = 0; r < 3; ++r) directions[c * 3 + r] = h[r] / h[3];
  }
  p->use();
  glUniform3fv(p->location("uCorner"), 3, directions);
  p->setRgb("uTop", rs.skyTop);
  p->setRgb("uHorizon", rs.skyHorizon);
  p->setRgb("uBelow", rs.skyGround);
  p->setRgb("uFogColor", rs.fog ? rs.fogColor : rs.skyHorizon);
  if (clouds) setClouds(*p, view, rs, light);
  Vec3 toSun = light ? -light->transform().forward().normalized() : Vec3::up();
  if (toSun.sqrLength() == 0) toSun = Vec3::up();
  p->set("uSunDirection", toSun);
  p->setRgb("uSunColor", rs.sun && light ? light->color : Color{0, 0, 0, 1});
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace platform::gl
