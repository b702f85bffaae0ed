#include <cstdlib>
// The blocks: raised sidewalks with their kerbs, the buildings in a near and a far look, the
// park's lawn and paths, and the dropped kerbs into the park, the plaza and the garage.
#include <algorithm>
#include <cmath>

#include "content/SceneKit.hpp"
#include "content/city/CityBuilder.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Transform.hpp"

namespace content::city {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vec3;

namespace {

constexpr float kSlab = CityLayout::kKerbHeight;

Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// The block's raised slab (its sidewalk and kerb) goes into the city's one sidewalk mesh. Its
// top is laid only where nothing stands on it: under the buildings, the lawn or the plaza's
// floor it would be drawn, hidden, at every one of their pixels.
void buildSlab(platform::Scene& scene, GameObject& block, const Block& b, const std::vector<Box>& covers, Mesh& slabs) {
  const Vec3 size{b.x1 - b.x0, kSlab, b.z1 - b.z0};
  const Color colour(0.8f, 0.8f, 0.78f);
  kit::FaceTiling kerbs{2.0f, 2.0f};
  kerbs.faces = kit::FaceTiling::kAll & ~kit::FaceTiling::kTop;
  kit::appendBox(slabs, {b.center().x, kSlab * 0.5f, b.center().z}, size, colour, kerbs);
  // The top in a grid cut along every edge of what covers it; the open cells of each row are
  // laid as runs.
  std::vector<float> xs{b.x0, b.x1}, zs{b.z0, b.z1};
  for (const Box& c : covers) {
    xs.insert(xs.end(), {std::clamp(c.center.x - c.size.x * 0.5f, b.x0, b.x1), std::clamp(c.center.x + c.size.x * 0.5f, b.x0, b.x1)});
    zs.insert(zs.end(), {std::clamp(c.center.z - c.size.z * 0.5f, b.z0, b.z1), std::clamp(c.center.z + c.size.z * 0.5f, b.z0, b.z1)});
  }
  for (auto* v : {&xs, &zs}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end(), [](float a, float c) { return c - a < 1e-3f; }), v->end());
  }
  auto open = [&](float x, float z) {
    for (const Box& c : covers)
      if (std::fabs(x - c.center.x) < c.size.x * 0.5f && std::fabs(z - c.center.z) < c.size.z * 0.5f) return false;
    return true;
  };
  for (size_t k = 0; k + 1 < zs.size(); ++k) {
    const float zm = (zs[k] + zs[k + 1]) * 0.5f;
    for (size_t i = 0; i + 1 < xs.size();) {
      if (!open((xs[i] + xs[i + 1]) * 0.5f, zm)) {
        ++i;
        continue;
      }
      size_t j = i + 1;
      while (j + 1 < xs.size() && open((xs[j] + xs[j + 1]) * 0.5f, zm)) ++j;
      kit::appendQuad(slabs, xs[i], zs[k], xs[j], zs[k + 1], kSlab, colour, 2.0f);
      i = j;
    }
  }
  GameObject& g = scene.createObject("Calçada", &block);
  g.tag = "Ground";
  auto& box = g.addComponent<platform::BoxCollider>();
  box.setCenter({b.center().x, kSlab * 0.5f, b.center().z});
  box.setSize(size);
}

// What stands on a block's slab and hides its top: the buildings, the garage, and the park's
// lawn or the plaza's floor (both laid over the whole area inside the sidewalk).
std::vector<Box> slabCovers(const Block& b, const CityLayout& c) {
  std::vector<Box> out;
  for (const Building& bd : b.buildings) out.insert(out.end(), bd.parts.begin(), bd.parts.end());
  if (b.kind == BlockKind::Garage) out.push_back(c.garage);
  if (b.kind == BlockKind::Park || b.kind == BlockKind::Plaza) {
    const float S = CityLayout::kSidewalk;
    out.push_back({b.center(), {b.x1 - b.x0 - 2 * S, 1, b.z1 - b.z0 - 2 * S}});
  }
  return out;
}

// The four side faces of a box as kit::FaceTiling bits, with the way each looks.
struct Side {
  unsigned bit;
  float dx, dz;
};
constexpr Side kSides[4] = {{kit::FaceTiling::kSouth, 0, -1},
                            {kit::FaceTiling::kNorth, 0, 1},
                            {kit::FaceTiling::kWest, -1, 0},
                            {kit::FaceTiling::kEast, 1, 0}};

// The part of the block that side `s` of `p` looks at across an alley (or joins, as a tower's
// podium or an L's wing does), or null where it looks onto open ground. Such faces are seen
// only near the alley's mouths and above the neighbour's roof.
const Box* neighbourAcross(const Block& b, const Box& p, const Side& s) {
  // Alleys are at most 1.6 m wide: a point 2 m out from a face's middle lands in the neighbour.
  constexpr float kReach = 2.0f;
  const float x = p.center.x + s.dx * (p.size.x * 0.5f + kReach), z = p.center.z + s.dz * (p.size.z * 0.5f + kReach);
  for (const Building& other : b.buildings)
    for (const Box& q : other.parts)
      if (&q != &p && std::fabs(x - q.center.x) < q.size.x * 0.5f && std::fabs(z - q.center.z) < q.size.z * 0.5f) return &q;
  return nullptr;
}

void buildBuildings(platform::Scene& scene, GameObject& block, const Block& b, const CityLook& look) {
  if (b.buildings.empty()) return;
  // Each look is one mesh per block, drawn in one call with no sorting inside it: the faces
  // onto the streets go first, so that the alley walls and back rows behind them fail the
  // depth test instead of being shaded and then painted over.
  Mesh streetSide[2], cornices[2], alleySide[2], roofUnits[2], farStreet, farAlley;
  GameObject& solids = scene.createObject("Prédios", &block);
  for (const Building& bd : b.buildings) {
    for (const Box& p : bd.parts) {
      unsigned inner = 0;
      for (const Side& s : kSides)
        if (neighbourAcross(b, p, s)) inner |= s.bit;
      const unsigned outer = kit::FaceTiling::kAll & ~inner;
      // The roof and its edge take a plain wall texel, not windows.
      kit::FaceTiling tiling{bd.bay, bd.floor, {0.02f, 0.02f}};
      tiling.faces = outer;
      kit::appendBox(streetSide[bd.style], p.center, p.size, bd.color, tiling);
      tiling.faces = inner;
      kit::appendBox(alleySide[bd.style], p.center, p.size, bd.color, tiling);
      kit::appendBox(cornices[bd.style], p.center + Vec3{0, p.size.y * 0.5f + 0.25f, 0},
                     {p.size.x + 0.3f, 0.5f, p.size.z + 0.3f}, shade(bd.color, 0.85f), {1, 1, {0.02f, 0.02f}});
      // From afar the windows blur into a darker wall.
      kit::FaceTiling plain;
      plain.faces = outer;
      kit::appendBox(farStreet, p.center, p.size, shade(bd.color, 0.72f), plain);
      plain.faces = inner;
      kit::appendBox(farAlley, p.center, p.size, shade(bd.color, 0.72f), plain);
      auto& box = solids.addComponent<platform::BoxCollider>();
      box.setCenter(p.center);
      box.setSize(p.size);
    }
    if (bd.roofUnit) {
      const Box& top = bd.parts.back();
      const Vec3 at = top.center + Vec3{top.size.x * 0.2f, top.size.y * 0.5f + 1.2f, -top.size.z * 0.15f};
      kit::appendBox(roofUnits[bd.style], at, {3.0f, 2.4f, 2.4f}, Color(0.6f, 0.6f, 0.62f), {1, 1, {0.02f, 0.02f}});
    }
  }
  for (int s = 0; s < 2; ++s) {
    if (streetSide[s].positions.empty()) continue;
    auto nearLook = std::make_shared<Mesh>();
    for (const Mesh* part : {&streetSide[s], &cornices[s], &alleySide[s], &roofUnits[s]}) nearLook->append(*part);
    GameObject& g = kit::visual(scene, &block, "Fachadas", nearLook, look.facade[s], {});
    g.getComponent<platform::MeshRenderer>()->visibleTo = kBuildingDetailTo;
  }
  auto farLook = std::make_shared<Mesh>();
  farLook->append(farStreet);
  farLook->append(farAlley);
  GameObject& far = kit::visual(scene, &block, "Prédios ao longe", farLook, look.plain, {});
  auto* r = far.getComponent<platform::MeshRenderer>();
  r->visibleFrom = kBuildingDetailTo;
  // At that distance their shadows have faded out anyway.
  r->castShadows = false;
}

void buildPark(platform::Scene& scene, GameObject& block, const Block& b, const CityLook& look) {
  const float S = CityLayout::kSidewalk;
  const Vec3 c = b.center();
  auto lawn = std::make_shared<Mesh>();
  kit::appendQuad(*lawn, b.x0 + S, b.z0 + S, b.x1 - S, b.z1 - S, kSlab + 0.004f, Color::white(), 6.0f);
  kit::visual(scene, &block, "Gramado", lawn, look.grass, {});
  auto paths = std::make_shared<Mesh>();
  kit::appendQuad(*paths, c.x - 2.0f, b.z0 + S, c.x + 2.0f, b.z1 - S, kSlab + 0.008f, Color(0.9f, 0.85f, 0.75f), 2.0f);
  kit::appendQuad(*paths, b.x0 + S, c.z - 2.0f, b.x1 - S, c.z + 2.0f, kSlab + 0.008f, Color(0.9f, 0.85f, 0.75f), 2.0f);
  kit::visual(scene, &block, "Caminhos", paths, look.concrete, {});
}

}  // namespace

void buildBlocks(platform::Scene& scene, GameObject& root, const CityLayout& c, const CityLook& look) {
  auto slabs = std::make_shared<Mesh>();
  for (const Block& b : c.blocks) {
    GameObject& block = scene.createObject("Quadra " + std::to_string(b.ix) + "," + std::to_string(b.iz), &root);
    buildSlab(scene, block, b, slabCovers(b, c), *slabs);
    buildBuildings(scene, block, b, look);
    if (b.kind == BlockKind::Park) buildPark(scene, block, b, look);
    if (b.kind == BlockKind::Plaza) buildPlaza(scene, block, b, look);
  }
  kit::visual(scene, &root, "Calçadas", slabs, look.concrete, {}).getComponent<platform::MeshRenderer>()->castShadows =
      false;
  // Dropped kerbs: a wedge from the road up to the slab's top.
  GameObject& ramps = scene.createObject("Rebaixos", &root);
  for (size_t i = 0; i < c.kerbRamps.size(); ++i) {
    const Box& r = c.kerbRamps[i];
    const float yaw = c.kerbRampDirs[i].yaw;
    const bool alongX = std::fabs(std::fabs(yaw) - 90.0f) < 1.0f;
    const float len = alongX ? r.size.x : r.size.z, width = alongX ? r.size.z : r.size.x;
    const Vec3 dir = platform::Quat::euler(0, yaw, 0) * Vec3::forward();
    const Vec3 start = Vec3{r.center.x, 0, r.center.z} - dir * (len * 0.5f);
    kit::profileSolid(scene, ramps, "Rebaixo", {{0, 0}, {len, kSlab}, {len, 0}}, width, start, yaw, look.concrete);
  }
}

}  // namespace content::city
