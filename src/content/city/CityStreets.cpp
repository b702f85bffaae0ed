// Roads, lane markings, crossings and the grass around the city.
#include <cmath>

#include "content/SceneKit.hpp"
#include "content/city/CityBuilder.hpp"
#include "platform/physics/MeshCollider.hpp"

namespace content::city {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vec3;

namespace {

const Color kWhite{1, 1, 1};
const Color kYellow{1.0f, 0.78f, 0.15f};

// A painted rectangle in a street's own frame: u along it, v across from its centre line.
struct Painter {
  const Street& s;
  Mesh& m;
  float y;
  void rect(float u0, float u1, float v0, float v1, const Color& c) const {
    if (s.alongZ)
      kit::appendQuad(m, s.at + v0, u0, s.at + v1, u1, y, c);
    else
      kit::appendQuad(m, u0, s.at + v0, u1, s.at + v1, y, c);
  }
  // A dashed line from u0 to u1, 3 m dashes every 9 m.
  void dashed(float u0, float u1, float v, const Color& c, float w = 0.15f) const {
    for (float u = u0; u + 3.0f <= u1; u += 9.0f) rect(u, u + 3.0f, v - w * 0.5f, v + w * 0.5f, c);
  }
  void solid(float u0, float u1, float v, const Color& c, float w = 0.15f) const {
    if (u1 > u0) rect(u0, u1, v - w * 0.5f, v + w * 0.5f, c);
  }
};

void paintStreet(const Street& s, const CityLayout& c, Mesh& m, float y) {
  const Painter p{s, m, y};
  // Stretches between the crossing streets; each end gets a zebra crossing and a stop line.
  const auto& crossLines = s.alongZ ? c.linesZ : c.linesX;
  const auto& crossWidths = s.alongZ ? c.widthsZ : c.widthsX;
  std::vector<std::pair<float, float>> stretches;
  float from = s.from;
  for (size_t i = 0; i < crossLines.size(); ++i) {
    const float a = crossLines[i] - crossWidths[i] * 0.5f, b = crossLines[i] + crossWidths[i] * 0.5f;
    if (b < s.from || a > s.to) continue;
    if (a > from) stretches.push_back({from, a});
    from = b;
  }
  if (from < s.to) stretches.push_back({from, s.to});
  const float half = s.width * 0.5f;
  for (auto [u0, u1] : stretches) {
    const bool endsAtCrossing0 = u0 > s.from + 0.1f, endsAtCrossing1 = u1 < s.to - 0.1f;
    const float zebra = 3.0f, gap = 1.0f;
    const float a = u0 + (endsAtCrossing0 ? gap + zebra + 1.0f : 0), b = u1 - (endsAtCrossing1 ? gap + zebra + 1.0f : 0);
    for (int end = 0; end < 2; ++end) {
      if (!(end == 0 ? endsAtCrossing0 : endsAtCrossing1)) continue;
      const float z0 = end == 0 ? u0 + gap : u1 - gap - zebra;
      for (float v = -half + 0.6f; v + 0.5f <= half - 0.4f; v += 1.0f) p.rect(z0, z0 + zebra, v, v + 0.5f, kWhite);
      const float stop = end == 0 ? z0 + zebra + 0.6f : z0 - 0.6f;
      // The stop line across the lanes coming toward the crossing (traffic keeps right).
      if (end == 0)
        p.rect(stop, stop + 0.3f, -half + 0.3f, 0, kWhite);
      else
        p.rect(stop - 0.3f, stop, 0, half - 0.3f, kWhite);
    }
    if (s.avenue) {
      p.solid(a, b, -0.18f, kYellow);
      p.solid(a, b, 0.18f, kYellow);
      p.dashed(a, b, -3.8f, kWhite);
      p.dashed(a, b, 3.8f, kWhite);
      p.solid(a, b, -half + 1.6f, kWhite, 0.2f);
      p.solid(a, b, half - 1.6f, kWhite, 0.2f);
    } else {
      p.dashed(a, b, 0, kYellow);
      // The parking strips' edges.
      p.solid(a, b, -half + 2.5f, kWhite, 0.12f);
      p.solid(a, b, half - 2.5f, kWhite, 0.12f);
    }
  }
}

}  // namespace

void buildStreets(platform::Scene& scene, GameObject& root, const CityLayout& c, const CityLook& look) {
  // The land: grass to the horizon, and one flat collider under everything.
  // The grass stops at the city's edge: under the streets and blocks it would only be drawn
  // over, which a software rasteriser pays for pixel by pixel.
  auto field = std::make_shared<Mesh>();
  const float e = 800, x0 = c.linesX.front() - c.widthsX.front() * 0.5f, x1 = c.linesX.back() + c.widthsX.back() * 0.5f;
  const float z0 = c.linesZ.front() - c.widthsZ.front() * 0.5f, z1 = c.linesZ.back() + c.widthsZ.back() * 0.5f;
  const float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
  kit::appendQuad(*field, cx - e, cz - e, cx + e, z0, -0.01f, Color::white(), 8.0f);
  kit::appendQuad(*field, cx - e, z1, cx + e, cz + e, -0.01f, Color::white(), 8.0f);
  kit::appendQuad(*field, cx - e, z0, x0, z1, -0.01f, Color::white(), 8.0f);
  kit::appendQuad(*field, x1, z0, cx + e, z1, -0.01f, Color::white(), 8.0f);
  kit::visual(scene, &root, "Campo", field, look.grass, {});
  GameObject& land = scene.createObject("Chão", &root);
  land.tag = "Ground";
  const float h = 800;
  land.addComponent<platform::MeshCollider>().setMesh(
      {{cx - h, 0, cz - h}, {cx + h, 0, cz - h}, {cx + h, 0, cz + h}, {cx - h, 0, cz + h}}, {0, 2, 1, 0, 3, 2});

  // All the roads in one mesh and all their paint in another: two draw calls for the whole
  // grid (flat, so they cast no shadow and cost little where they are out of view).
  auto road = std::make_shared<Mesh>();
  auto paint = std::make_shared<Mesh>();
  for (const Street& s : c.streets) {
    // Streets along X lie a hair above those along Z, so crossings never flicker.
    const float y = s.alongZ ? 0.004f : 0.006f;
    const float half = s.width * 0.5f;
    if (s.alongZ)
      kit::appendQuad(*road, s.at - half, s.from, s.at + half, s.to, y, Color::white(), 10.0f);
    else
      kit::appendQuad(*road, s.from, s.at - half, s.to, s.at + half, y, Color::white(), 10.0f);
    paintStreet(s, c, *paint, y + 0.004f);
  }
  GameObject& roads = kit::visual(scene, &root, "Ruas", road, look.asphalt, {});
  roads.tag = "Ground";
  kit::visual(scene, &roads, "Faixas", paint, look.paint, {});
}

}  // namespace content::city
