// The blocks: raised sidewalks with their kerbs, the buildings in a near and a far look, the
// park's lawn and paths, and the dropped kerbs into the park, the plaza and the garage.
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

// The block's raised slab (its sidewalk and kerb) goes into the city's one sidewalk mesh.
void buildSlab(platform::Scene& scene, GameObject& block, const Block& b, Mesh& slabs) {
  const Vec3 size{b.x1 - b.x0, kSlab, b.z1 - b.z0};
  kit::appendBox(slabs, {b.center().x, kSlab * 0.5f, b.center().z}, size, Color(0.8f, 0.8f, 0.78f), {2.0f, 2.0f});
  GameObject& g = scene.createObject("Calçada", &block);
  g.tag = "Ground";
  auto& box = g.addComponent<platform::BoxCollider>();
  box.setCenter({b.center().x, kSlab * 0.5f, b.center().z});
  box.setSize(size);
}

void buildBuildings(platform::Scene& scene, GameObject& block, const Block& b, const CityLook& look) {
  if (b.buildings.empty()) return;
  platform::MeshPtr nearLook[2] = {std::make_shared<Mesh>(), std::make_shared<Mesh>()};
  auto farLook = std::make_shared<Mesh>();
  GameObject& solids = scene.createObject("Prédios", &block);
  for (const Building& bd : b.buildings) {
    for (const Box& p : bd.parts) {
      // The roof and its edge take a plain wall texel, not windows.
      kit::appendBox(*nearLook[bd.style], p.center, p.size, bd.color, {bd.bay, bd.floor, {0.02f, 0.02f}});
      kit::appendBox(*nearLook[bd.style], p.center + Vec3{0, p.size.y * 0.5f + 0.25f, 0},
                     {p.size.x + 0.3f, 0.5f, p.size.z + 0.3f}, shade(bd.color, 0.85f), {1, 1, {0.02f, 0.02f}});
      // From afar the windows blur into a darker wall.
      kit::appendBox(*farLook, p.center, p.size, shade(bd.color, 0.72f));
      auto& box = solids.addComponent<platform::BoxCollider>();
      box.setCenter(p.center);
      box.setSize(p.size);
    }
    if (bd.roofUnit) {
      const Box& top = bd.parts.back();
      const Vec3 at = top.center + Vec3{top.size.x * 0.2f, top.size.y * 0.5f + 1.2f, -top.size.z * 0.15f};
      kit::appendBox(*nearLook[bd.style], at, {3.0f, 2.4f, 2.4f}, Color(0.6f, 0.6f, 0.62f), {1, 1, {0.02f, 0.02f}});
    }
  }
  for (int s = 0; s < 2; ++s) {
    if (nearLook[s]->positions.empty()) continue;
    GameObject& g = kit::visual(scene, &block, "Fachadas", nearLook[s], look.facade[s], {});
    g.getComponent<platform::MeshRenderer>()->visibleTo = kBuildingDetailTo;
  }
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
    buildSlab(scene, block, b, *slabs);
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
