// The plaza of ramps (a kicker and its landing, a funbox, a small kicker, a half-pipe) and
// the garage the bike starts in.
#include <cmath>

#include "content/SceneKit.hpp"
#include "content/city/CityBuilder.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Transform.hpp"

namespace content::city {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kSlab = CityLayout::kKerbHeight;

// A half-pipe's cross-section: a flat bottom between two quarter-pipes with a lip on top.
std::vector<Vec2> halfPipeOutline(float halfWidth, float radius, float flatHalf) {
  std::vector<Vec2> o{{-halfWidth, 0}, {halfWidth, 0}, {halfWidth, radius + 0.05f}, {flatHalf + radius, radius + 0.05f}};
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    const float a = 1.5707963f * (1.0f - static_cast<float>(i) / steps);
    o.push_back({flatHalf + radius * std::sin(a), 0.05f + radius - radius * std::cos(a)});
  }
  for (int i = 0; i <= steps; ++i) {
    const float a = 1.5707963f * static_cast<float>(i) / steps;
    o.push_back({-flatHalf - radius * std::sin(a), 0.05f + radius - radius * std::cos(a)});
  }
  o.push_back({-halfWidth, radius + 0.05f});
  return o;
}

}  // namespace

void buildPlaza(platform::Scene& scene, GameObject& block, const Block& b, const CityLook& look) {
  const float S = CityLayout::kSidewalk;
  const Vec3 c = b.center();
  const float u0 = b.z0 + S;  // the plaza's floor starts here, running along +Z
  auto floor = std::make_shared<Mesh>();
  kit::appendQuad(*floor, b.x0 + S, b.z0 + S, b.x1 - S, b.z1 - S, kSlab + 0.004f, Color::white(), 4.0f);
  kit::visual(scene, &block, "Piso da praça", floor, look.plaza, {});
  GameObject& ramps = scene.createObject("Rampas", &block);
  // The middle lane, straight on from the dropped kerb: a kicker, a gap, a landing that can be
  // climbed from the gap.
  kit::profileSolid(scene, ramps, "Kicker", {{0, 0}, {4.6f, 0}, {4.6f, 1.0f}, {4.0f, 1.0f}}, 4.0f,
                    {c.x, kSlab, u0 + 6.0f}, 0, look.wood);
  kit::profileSolid(scene, ramps, "Aterrissagem", {{-3.0f, 0}, {9.0f, 0}, {2.0f, 1.0f}, {0, 1.0f}}, 4.0f,
                    {c.x, kSlab, u0 + 6.0f + 4.6f + 6.0f}, 0, look.wood);
  // The west lane: a funbox (up, a table, down) and a small kicker after it.
  kit::profileSolid(scene, ramps, "Funbox", {{0, 0}, {16.0f, 0}, {11.0f, 1.2f}, {5.0f, 1.2f}}, 5.0f,
                    {c.x - 11.0f, kSlab, u0 + 4.0f}, 0, look.wood);
  kit::profileSolid(scene, ramps, "Kicker pequeno", {{0, 0}, {2.6f, 0}, {2.6f, 0.6f}, {2.3f, 0.6f}}, 3.0f,
                    {c.x - 11.0f, kSlab, u0 + 25.0f}, 0, look.wood);
  // The east lane: a half-pipe running along the plaza, open at both ends.
  auto pipe = Mesh::extrude(halfPipeOutline(4.6f, 2.4f, 2.0f), 24.0f);
  GameObject& hp = kit::visual(scene, &ramps, "Half-pipe", pipe, look.wood, {c.x + 10.5f, kSlab, u0 + 16.0f});
  hp.tag = "Ground";
  hp.addComponent<platform::MeshCollider>().setMesh(pipe->positions, pipe->indices);
}

void buildGarage(platform::Scene& scene, GameObject& root, const CityLayout& c, const CityLook& look) {
  GameObject& garage = scene.createObject("Garagem", &root);
  const Box& g = c.garage;
  const float x0 = g.center.x - g.size.x * 0.5f, x1 = g.center.x + g.size.x * 0.5f;
  const float z0 = g.center.z - g.size.z * 0.5f, z1 = g.center.z + g.size.z * 0.5f;
  const float h = g.size.y, t = 0.3f, door = c.doorZone.size.z, doorHeight = 4.2f;
  const float y0 = kSlab;
  std::vector<Box> walls{
      {{x1 - t * 0.5f, y0 + h * 0.5f, g.center.z}, {t, h, g.size.z}},                           // back
      {{g.center.x, y0 + h * 0.5f, z0 + t * 0.5f}, {g.size.x, h, t}},                           // sides
      {{g.center.x, y0 + h * 0.5f, z1 - t * 0.5f}, {g.size.x, h, t}},
      {{g.center.x, y0 + h + t * 0.5f, g.center.z}, {g.size.x, t, g.size.z}},                   // roof
      {{x0 + t * 0.5f, y0 + (h + doorHeight) * 0.5f, g.center.z}, {t, h - doorHeight, door}},   // lintel
  };
  const float pillar = (g.size.z - door) * 0.5f;
  walls.push_back({{x0 + t * 0.5f, y0 + h * 0.5f, z0 + pillar * 0.5f}, {t, h, pillar}});
  walls.push_back({{x0 + t * 0.5f, y0 + h * 0.5f, z1 - pillar * 0.5f}, {t, h, pillar}});
  auto mesh = std::make_shared<Mesh>();
  GameObject& solids = scene.createObject("Paredes", &garage);
  for (const Box& w : walls) {
    kit::FaceTiling inside;
    inside.bottom = true;  // the ceiling and the lintel are seen from below
    kit::appendBox(*mesh, w.center, w.size, Color(0.75f, 0.78f, 0.82f), inside);
    auto& box = solids.addComponent<platform::BoxCollider>();
    box.setCenter(w.center);
    box.setSize(w.size);
  }
  // A dark floor inside and a yellow band over the door.
  kit::appendQuad(*mesh, x0 + t, z0 + t, x1 - t, z1 - t, y0 + 0.004f, Color(0.35f, 0.36f, 0.38f));
  kit::appendBox(*mesh, {x0 - 0.05f, y0 + doorHeight + 0.4f, g.center.z}, {0.1f, 0.5f, door + 1.0f},
                 Color(0.95f, 0.75f, 0.1f));
  kit::visual(scene, &garage, "Prédio da garagem", mesh, look.plain, {});
  kit::visual(scene, &garage, "Luz da garagem", Mesh::box({4.0f, 0.08f, 1.0f}), look.lamp,
              {g.center.x, y0 + h - 0.1f, g.center.z});

  // Where a rider on foot gets on the bike, and where he stands on getting off.
  GameObject& zone = scene.createObject("SpawnEntrarSairCarro", &garage);
  zone.tag = "SpawnEntrarSairCarro";
  zone.layer = platform::PhysicsWorld::kIgnoreRaycastLayer;  // the bike's ground rays pass through it
  zone.transform().setPosition(c.doorZone.center);
  auto& trigger = zone.addComponent<platform::BoxCollider>();
  trigger.setIsTrigger(true);
  trigger.setSize(c.doorZone.size);
  GameObject& exit = scene.createObject("PontoEntradaSaida", &garage);
  exit.transform().setPosition(c.exitPoint);
  exit.transform().setRotation(platform::Quat::euler(0, c.bikeYaw, 0));
}

}  // namespace content::city
