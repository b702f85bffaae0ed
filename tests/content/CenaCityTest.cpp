// The generated city: the same seed gives the same city, its map is connected and matches
// what was built, and scripted rides go where a player would ride.
#include <gtest/gtest.h>

#include "ads/AdManager.hpp"

#include <cmath>
#include <deque>
#include <set>

#include "content/CenaCity.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "controls/MobileButtonHandler.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "props/ButtonSound.hpp"
#include "shell/CarregarCapacetes.hpp"
#include "props/CARHORN.hpp"
#include "props/ObjectSound.hpp"
#include "props/PressReleaseEvents.hpp"
#include "rider/MotoAnimController.hpp"
#include "rider/MotoStatus.hpp"
#include "rider/RiderGear.hpp"
#include "sim/MotoController.hpp"
#include "support/RideScript.hpp"
#include "support/TestWorld.hpp"

namespace {

using content::city::Block;
using content::city::BlockKind;
using content::city::Cell;
using content::city::CityLayout;
using platform::Vec3;

// The FNV-1a step: xor one byte in, then multiply. The result is passed back as the next h, so
// both the bytes and their order count.
uint64_t mix(uint64_t h, const void* p, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  return h;
}

// A digest of everything drawn and everything solid in a built scene.
uint64_t sceneGeometryHash(platform::Scene& scene) {
  // The digest depends on the order in which the scene returns its objects as well as on their
  // shapes, so two builds must also create things in the same order.
  uint64_t h = 1469598103934665603ull;
  for (auto* r : scene.findObjectsOfType<platform::MeshRenderer>(true)) {
    if (!r->mesh) continue;
    // The positions below are the mesh's own, so the matrix has to go in too; without it a
    // building moved to another place would leave the digest unchanged.
    const platform::Mat4 m = r->transform().localToWorldMatrix();
    h = mix(h, m.m, sizeof m.m);
    h = mix(h, r->mesh->positions.data(), r->mesh->positions.size() * sizeof(Vec3));
    h = mix(h, &r->material->color, sizeof(platform::Color));
  }
  for (auto* c : scene.findObjectsOfType<platform::Collider>(true)) {
    const auto b = c->bounds();
    // The raw bytes are hashed, not rounded values, so the smallest difference in a float changes
    // the digest.
    h = mix(h, &b, sizeof b);
  }
  return h;
}

TEST(CenaCity, TheSameSeedBuildsTheSameCity) {
  // These two lines check the plan alone. The loop below checks the scene built from it, where a
  // random choice outside the plan would show.
  EXPECT_EQ(content::city::generateCity(7).hash(), content::city::generateCity(7).hash());
  EXPECT_NE(content::city::generateCity(7).hash(), content::city::generateCity(8).hash());
  uint64_t built[2];
  // Each pass has its own world and takes one step before hashing, so both digests are taken at
  // the same moment of a scene's life.
  for (uint64_t& b : built) {
    testing_support::TestWorld w;
    content::buildCenaCity(w.scene());
    w.step();
    b = sceneGeometryHash(w.scene());
  }
  EXPECT_EQ(built[0], built[1]);
  testing_support::TestWorld other;
  content::buildCenaCity(other.scene(), 8);
  other.step();
  EXPECT_NE(sceneGeometryHash(other.scene()), built[0]);
}

TEST(CenaCity, HoldsWhatACityNeeds) {
  // Several seeds are tried, so the checks hold for the generator and not just for the city the
  // game ships with.
  for (uint32_t seed : {content::city::kCitySeed, 1u, 99u}) {
    const CityLayout c = content::city::generateCity(seed);
    EXPECT_GE(c.blocksX, 6);
    EXPECT_GE(c.blocksZ, 6);
    // Counted by the value of BlockKind, so this array has to grow if a kind is added.
    int kinds[4] = {};
    std::set<int> floors;
    std::set<float> colours;
    std::set<int> styles, shapes;
    for (const Block& b : c.blocks) {
      ++kinds[static_cast<int>(b.kind)];
      for (const auto& bd : b.buildings) {
        // The storey count is the height of the building's last part over the height of one floor:
        // 24 over 3 gives 8. Rounding keeps a tiny float error from making 7 of it.
        floors.insert(static_cast<int>(std::lround(bd.parts.back().size.y / bd.floor)));
        // Red and green are folded into one number as a rough key. Blue is left out, so two
        // colours that differ only in blue count as one, and the test asks for at least as much
        // variety as it counts.
        colours.insert(bd.color.r + 10 * bd.color.g);
        styles.insert(bd.style);
        shapes.insert(static_cast<int>(bd.parts.size()));
      }
    }
    EXPECT_EQ(kinds[static_cast<int>(BlockKind::Park)], 1) << seed;
    EXPECT_EQ(kinds[static_cast<int>(BlockKind::Plaza)], 1) << seed;
    EXPECT_EQ(kinds[static_cast<int>(BlockKind::Garage)], 1) << seed;
    EXPECT_GE(floors.size(), 8u) << "heights vary";
    EXPECT_GE(colours.size(), 6u);
    EXPECT_EQ(styles.size(), 2u) << "both window patterns";
    EXPECT_GE(shapes.size(), 2u) << "plain blocks and stepped or L-shaped ones";
    // The first street has to be the avenue: the reachability test and the avenue ride take it
    // from there without searching.
    const auto& avenue = c.streets.front();
    EXPECT_TRUE(avenue.avenue);
    EXPECT_GE(avenue.to - avenue.from, 800.0f) << "long enough for top speed";
    for (const auto* list : {&c.lights, &c.trees, &c.cars, &c.cones, &c.bins, &c.barriers, &c.signs})
      EXPECT_FALSE(list->empty());
  }
}

// Cells a rider can reach from `from`, through anything but buildings and the open country.
std::vector<bool> reachable(const CityLayout& c, Vec3 from) {
  // A breadth-first flood over the four neighbours of each cell, marking what it reaches in the
  // same order as c.cells. The start is taken as it is, so the caller has to give a point inside
  // the map.
  std::vector<bool> seen(c.cells.size(), false);
  // World position becomes a cell index by its distance from the map's corner. The cast cuts
  // towards zero, which is right while that distance is not negative.
  const int i0 = static_cast<int>((from.x - c.minX) / CityLayout::kCell),
            k0 = static_cast<int>((from.z - c.minZ) / CityLayout::kCell);
  std::deque<std::pair<int, int>> open{{i0, k0}};
  // Cells are marked when they are queued, not when they are taken out, so none is queued twice.
  seen[static_cast<size_t>(k0 * c.cellsX + i0)] = true;
  while (!open.empty()) {
    auto [i, k] = open.front();
    open.pop_front();
    for (auto [di, dk] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int ni = i + di, nk = k + dk;
      // Bounds are checked before the index is formed. With ni = -1 the index would otherwise land
      // on the last cell of the row before.
      if (ni < 0 || nk < 0 || ni >= c.cellsX || nk >= c.cellsZ) continue;
      const size_t n = static_cast<size_t>(nk * c.cellsX + ni);
      const Cell v = c.cells[n];
      if (seen[n] || v == Cell::Building || v == Cell::Outside) continue;
      seen[n] = true;
      open.push_back({ni, nk});
    }
  }
  return seen;
}

TEST(CenaCity, EveryStreetIsReachableFromTheGarageAndTheDoorZoneOnFoot) {
  for (uint32_t seed : {content::city::kCitySeed, 3u, 42u}) {
    const CityLayout c = content::city::generateCity(seed);
    // If the bike did not start on a garage cell, the flood below would prove nothing about the
    // garage.
    ASSERT_EQ(c.cellAt(c.bikeSpawn.x, c.bikeSpawn.z), Cell::Garage);
    const auto seen = reachable(c, c.bikeSpawn);
    int roads = 0, missed = 0;
    for (size_t n = 0; n < c.cells.size(); ++n)
      if (c.cells[n] == Cell::Road) ++roads, missed += seen[n] ? 0 : 1;
    // Without this a map with no roads would pass, since it has none to miss.
    EXPECT_GT(roads, 1000);
    EXPECT_EQ(missed, 0) << "street cells cut off from the garage, seed " << seed;
    // On foot from the far end of the avenue to the door zone.
    const auto& avenue = c.streets.front();
    // The start is 5 short of the avenue's end, so that it falls on a street cell and not on the
    // border.
    const auto walk = reachable(c, {avenue.at, 0, avenue.to - 5});
    const Vec3 door = c.doorZone.center;
    // This is the same conversion as in reachable(), so that the index points at the same cell.
    const int di = static_cast<int>((door.x - c.minX) / CityLayout::kCell),
              dk = static_cast<int>((door.z - c.minZ) / CityLayout::kCell);
    EXPECT_TRUE(walk[static_cast<size_t>(dk * c.cellsX + di)]) << seed;
    EXPECT_EQ(c.cellAt(door.x, door.z), Cell::Garage);
    EXPECT_EQ(c.cellAt(c.exitPoint.x, c.exitPoint.z), Cell::Garage);
  }
}

// The built city, built once for the tests that only look at it.
class BuiltCity : public ::testing::Test {
 protected:
  // One world serves the whole suite, because building the city is the slow part. Tests share it,
  // steps included, so one that changes something has to put it back, as the horn test does by
  // releasing its button.
  static void SetUpTestSuite() {
    world_ = new testing_support::TestWorld;
    content::buildCenaCity(world_->scene());
    world_->step();
  }
  static void TearDownTestSuite() {
    delete world_;
    // Cleared so that a repeated run of the suite starts from nothing and not from a deleted
    // world.
    world_ = nullptr;
  }
  static testing_support::TestWorld* world_;
};
testing_support::TestWorld* BuiltCity::world_ = nullptr;

bool isStreetFurniture(const platform::GameObject* g) {
  // The object itself and each of its parents are looked at, since the ray hits a single part
  // while the name belongs to the group. The names must match those the city builder gives its
  // groups.
  for (const platform::Transform* t = &g->transform(); t; t = t->parent())
    for (const char* n : {"Carros", "Postes", "Objetos soltos", "Árvores", "Placas", "Bancos", "Rebaixos"})
      if (t->gameObject().name == n) return true;
  return false;
}

TEST_F(BuiltCity, WhatStandsOnTheGroundMatchesTheMap) {
  // The plan is generated again with the default seed and compared with a scene built with the
  // default seed, so the two defaults have to stay the same.
  const CityLayout c = content::city::generateCity();
  int checked[8] = {};
  // Every third cell in both directions is sampled, about a ninth of the map, which keeps the
  // number of rays down.
  for (int k = 0; k < c.cellsZ; k += 3)
    for (int i = 0; i < c.cellsX; i += 3) {
      const Cell v = c.cell(i, k);
      // The switch below has no single ground height to hold these kinds to, so they are skipped.
      if (v == Cell::Outside || v == Cell::Park || v == Cell::Plaza) continue;
      const Vec3 p = c.cellCenter(i, k);
      platform::RaycastHit hit;
      // Under the garage's roof from inside it.
      const float from = v == Cell::Garage ? 3.0f : 120.0f;
      ASSERT_TRUE(world_->physics().raycast(p + Vec3{0, from, 0}, Vec3::down(), hit)) << i << "," << k;
      // Cars, posts and the like hide the ground, so such a hit says nothing about the map and is
      // not counted either.
      if (isStreetFurniture(hit.gameObject)) continue;
      const float y = hit.point.y;
      ++checked[static_cast<int>(v)];
      switch (v) {
        case Cell::Road:
          EXPECT_LT(y, 0.05f) << "road at " << p.x << "," << p.z << " hit " << hit.gameObject->name;
          break;
        case Cell::Sidewalk:
        case Cell::Garage:
          // Sidewalk and garage floor lie at the same kerb height, so a bike crosses between them
          // without a step.
          EXPECT_NEAR(y, CityLayout::kKerbHeight, 0.03f) << p.x << "," << p.z << " hit " << hit.gameObject->name;
          break;
        case Cell::Building:
          EXPECT_GT(y, 2.5f) << p.x << "," << p.z << " hit " << hit.gameObject->name;
          break;
        default:
          break;
      }
    }
  // The minimum counts show that the sampling met enough of each kind and did not skip nearly
  // everything as furniture.
  EXPECT_GT(checked[static_cast<int>(Cell::Road)], 100);
  EXPECT_GT(checked[static_cast<int>(Cell::Building)], 100);
  EXPECT_GT(checked[static_cast<int>(Cell::Sidewalk)], 100);
}

// Whether a triangle of `mesh` facing up covers (x, z) within 1 cm of height y.
bool coversFromAbove(const platform::Mesh& mesh, float x, float z, float y) {
  // Three indices make a triangle; the loop stops before an incomplete one at the end.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vec3& a = mesh.positions[mesh.indices[t]];
    const Vec3& b = mesh.positions[mesh.indices[t + 1]];
    const Vec3& c = mesh.positions[mesh.indices[t + 2]];
    if (std::fabs(a.y - y) > 0.01f || std::fabs(b.y - y) > 0.01f || std::fabs(c.y - y) > 0.01f) continue;
    // Tells on which side of the line from p to q the point lies, as a 2D cross product in x and
    // z. For corners (0,0), (4,0), (0,4) and the point (1,1) the three results are 4, 8 and 4, so
    // it is inside. For (5,1) the second is -8, and the mixed signs put it outside.
    auto edge = [&](const Vec3& p, const Vec3& q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    const float e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
    // Both directions of winding are accepted. A result of 0 counts for either side, so a point on
    // an edge shared by two triangles is covered and not taken for a gap.
    if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) return true;
  }
  return false;
}

TEST_F(BuiltCity, SidewalkTopsAreLaidOnTheOpenGroundAndNotUnderBuildings) {
  const CityLayout c = content::city::generateCity();
  const platform::GameObject* sidewalks = world_->scene().find("Calçadas");
  ASSERT_NE(sidewalks, nullptr);
  // The positions are compared with world coordinates without a transform, which holds only while
  // this object stands unmoved at the origin.
  const platform::Mesh& mesh = *sidewalks->getComponent<platform::MeshRenderer>()->mesh;
  int open = 0, built = 0;
  for (int k = 0; k < c.cellsZ; k += 2)
    for (int i = 0; i < c.cellsX; i += 2) {
      const Cell v = c.cell(i, k);
      if (v != Cell::Sidewalk && v != Cell::Building) continue;
      const Vec3 p = c.cellCenter(i, k);
      // One height serves both kinds of cell: a sidewalk must be covered there, and a building
      // cell must not be.
      const bool covered = coversFromAbove(mesh, p.x, p.z, CityLayout::kKerbHeight);
      if (v == Cell::Sidewalk) {
        ++open;
        EXPECT_TRUE(covered) << "a hole in the sidewalk at " << p.x << "," << p.z;
      } else {
        ++built;
        EXPECT_FALSE(covered) << "sidewalk drawn under a building at " << p.x << "," << p.z;
      }
    }
  EXPECT_GT(open, 100);
  EXPECT_GT(built, 100);
}

TEST_F(BuiltCity, NothingAppearsOrChangesLookWithin60Metres) {
  int ranged = 0;
  for (auto* r : world_->scene().findObjectsOfType<platform::MeshRenderer>(true)) {
    // A mesh shown from zero to infinity never changes with distance, so there is nothing to check
    // on it.
    if (!r->mesh || (r->visibleFrom <= 0 && r->visibleTo == platform::kInfinity)) continue;
    ++ranged;
    // The nearest point of the mesh to a camera at the hand-over distance from its centre.
    const platform::Mat4 m = r->transform().localToWorldMatrix();
    const auto b = r->mesh->bounds();
    // Half the world-space diagonal of the bounding box, so scale counts too. It is at least the
    // distance from the centre to any point of the mesh.
    const float radius = Vec3::distance(m.transformPoint(b.min), m.transformPoint(b.max)) * 0.5f;
    // A far version starts at visibleFrom and a near one ends at visibleTo. If both are set, the
    // start is the smaller and so the stricter one. A hand-over at 80 with a radius of 12 leaves
    // 68, which passes.
    const float handOver = r->visibleFrom > 0 ? r->visibleFrom : r->visibleTo;
    EXPECT_GE(handOver - radius, 60.0f) << r->gameObject().name;
  }
  EXPECT_GT(ranged, 100) << "buildings, cars, lights and props have their distances";
}

TEST_F(BuiltCity, TheGarageHoldsTheBikeItsDoorZoneAndExitPoint) {
  const CityLayout c = content::city::generateCity();
  auto* m = world_->scene().findObjectOfType<TarvoScripts::MotoController>();
  ASSERT_NE(m, nullptr);
  const Vec3 p = m->transform().position();
  // Only the distance on the ground is compared, because the bike's origin sits above the floor by
  // its own height.
  EXPECT_LT(std::hypot(p.x - c.bikeSpawn.x, p.z - c.bikeSpawn.z), 0.5f);
  EXPECT_NE(m->gameObject().getComponentInChildren<CarregarCapacetes>(true), nullptr)
      << "the garage's chosen bike with its rider and his stored helmet";
  platform::GameObject* zone = world_->scene().findWithTag("SpawnEntrarSairCarro");
  ASSERT_NE(zone, nullptr);
  auto* trigger = zone->getComponent<platform::Collider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  EXPECT_EQ(zone->layer, platform::PhysicsWorld::kIgnoreRaycastLayer) << "the bike's ground rays see through it";
  // Room to stand in it: nothing solid there but the floor.
  for (platform::Collider* other : world_->physics().overlapSphere(c.doorZone.center, 0.6f))
    EXPECT_TRUE(other->isTrigger()) << other->gameObject().name;
  platform::GameObject* exit = world_->scene().find("PontoEntradaSaida");
  ASSERT_NE(exit, nullptr);
  platform::RaycastHit hit;
  // The ray starts 2 above the exit point, under the roof, so the first thing it meets should be
  // the floor.
  ASSERT_TRUE(world_->physics().raycast(exit->transform().position() + Vec3{0, 2, 0}, Vec3::down(), hit));
  EXPECT_NEAR(hit.point.y, CityLayout::kKerbHeight, 0.03f) << "the exit point stands on the garage floor";
}

TEST_F(BuiltCity, TheHornButtonSoundsTheHornAndEveryButtonClicks) {
  platform::GameObject* button = world_->scene().find("Botão buzina");
  ASSERT_NE(button, nullptr);
  auto* horn = world_->scene().findObjectOfType<CARHORN>();
  ASSERT_NE(horn, nullptr);
  auto* events = button->getComponent<PressReleaseEvents>();
  auto* clicks = button->getComponent<ButtonSound>();
  ASSERT_TRUE(events && clicks);
  // The handler is called directly, without a pointer hitting the button. The step after it lets
  // the held state reach the horn.
  events->onPointerDown({});
  world_->step();
  EXPECT_TRUE(horn->audioSource->isPlaying() && horn->audioSource1->isPlaying());
  EXPECT_TRUE(clicks->buttonPressSound->isPlaying());
  events->onPointerUp({});
  world_->step();
  EXPECT_FALSE(horn->audioSource->isPlaying() || horn->audioSource1->isPlaying());
  EXPECT_TRUE(clicks->buttonReleaseSound->isPlaying());
  // The HUD's other buttons click too; the held riding buttons do not.
  int clicking = 0;
  for (auto* b : world_->scene().findObjectsOfType<platform::Button>(true)) {
    const bool riding = b->gameObject().getComponent<TarvoScripts::MobileButtonHandler>() != nullptr;
    // The two sides must differ for each button: a click sound where it is not a riding button,
    // and none where it is.
    EXPECT_EQ(b->gameObject().getComponent<ButtonSound>() != nullptr, !riding) << b->gameObject().name;
    clicking += riding ? 0 : 1;
  }
  EXPECT_GT(clicking, 3);
}

// A ride through the city: where the bike starts, facing which way, and the buttons held.
struct CityRide {
  // The world is declared first because m points into it.
  testing_support::TestWorld w;
  TarvoScripts::MotoController* m = nullptr;
  float maxSpeed = 0, worstRoll = 0, worstPitch = 0, highest = 0;

  CityRide(Vec3 start, float yaw, std::vector<testing_support::RideSegment> segments) {
    content::buildCenaCity(w.scene());
    m = w.scene().findObjectOfType<TarvoScripts::MotoController>(true);
    // Without a bike m stays null and no script is added. ride(), at() and roll() all use m, so
    // each test asserts it first.
    if (!m) return;
    auto& bike = m->gameObject();
    // The start is given as a point on the ground. The height the bike was built at, less 0.12, is
    // added to it, so the wheels and not the origin meet the ground.
    bike.transform().setPositionAndRotation(start + Vec3{0, bike.transform().position().y - 0.12f, 0},
                                            platform::Quat::euler(0, yaw, 0));
    bike.addComponent<testing_support::RideScript>(std::move(segments));
  }
  // The maxima are kept across calls, so a test can ride in pieces and still judge the whole ride.
  void ride(float seconds) {
    // Rounded and not cut off: 1 second at a step of 0.02 may divide to just under 50, and a cast
    // would then lose a step.
    const int steps = static_cast<int>(std::lround(seconds / w.dt()));
    for (int i = 0; i < steps; ++i) {
      w.step();
      const Vec3 e = m->transform().eulerAngles();
      maxSpeed = std::max(maxSpeed, m->currentSpeed);
      // Euler angles may come as 350 for a lean of 10 the other way; deltaAngle turns that into
      // -10, so upright stays near zero.
      worstRoll = std::max(worstRoll, std::fabs(platform::deltaAngle(0, e.z)));
      worstPitch = std::max(worstPitch, std::fabs(platform::deltaAngle(0, e.x)));
      highest = std::max(highest, m->transform().position().y);
    }
  }
  Vec3 at() const { return m->transform().position(); }
  float roll() const { return std::fabs(platform::deltaAngle(0, m->transform().eulerAngles().z)); }
};

TEST(CenaCityRide, FullThrottleDownTheAvenueReachesTopSpeedInLane) {
  const CityLayout c = content::city::generateCity();
  const auto& avenue = c.streets.front();
  // Full throttle from the start and braking from 24 s on, which leaves 6 of the 30 seconds for
  // stopping. The start is 3 to the side of the centre line and 20 in from the end.
  CityRide r({avenue.at + 3.0f, 0, avenue.from + 20}, 0, {{0, 1}, {24, -1}});
  ASSERT_NE(r.m, nullptr);
  float worstX = 0;
  // Riding one second at a time gives 30 samples of the sideways distance, where a single long
  // ride would show only its end.
  for (int i = 0; i < 30; ++i) {
    r.ride(1);
    worstX = std::max(worstX, std::fabs(r.at().x - avenue.at));
  }
  EXPECT_GT(r.maxSpeed, 25.0f);
  // Half the width is the edge, and 1 is kept for the bike itself: on an avenue 16 wide it may
  // stray less than 7.
  EXPECT_LT(worstX, avenue.width * 0.5f - 1.0f) << "stayed on the avenue";
  EXPECT_GT(r.at().z, avenue.from + 500) << "rode on through the crossings";
  EXPECT_LT(r.worstRoll, 10.0f);
  EXPECT_LT(r.m->currentSpeed, 3.0f) << "and braked";
}

TEST(CenaCityRide, OverThePlazaKickerAndLanding) {
  const CityLayout c = content::city::generateCity();
  const Block* plaza = c.blockOf(BlockKind::Plaza);
  ASSERT_NE(plaza, nullptr);
  const float streetZ = plaza->z0 - 6.0f;
  // Throttle carries the bike onto the kicker, it coasts from 4 s, and it brakes from 5 s once it
  // should be past the jump.
  CityRide r({plaza->center().x, 0, streetZ}, 0, {{0, 1}, {4.0, 0}, {5.0, -1}});
  ASSERT_NE(r.m, nullptr);
  r.ride(8);
  // The far end of the landing, counted from the block's edge: the sidewalk and then 25.6 in four
  // lengths. They have to follow the plaza as it is built, or the check below looks at the wrong
  // spot.
  const float landingEnd = plaza->z0 + CityLayout::kSidewalk + 6.0f + 4.6f + 6.0f + 9.0f;
  EXPECT_GT(r.highest, 1.4f) << "flew off the kicker";
  EXPECT_GT(r.at().z, landingEnd) << "rode off the landing";
  EXPECT_LT(r.worstRoll, 30.0f) << "never fell";
  EXPECT_LT(r.worstPitch, 45.0f);
  // The final lean is checked as well as the worst one, so a bike that ends up leaning against
  // something does not pass.
  EXPECT_LT(r.roll(), 8.0f);
}

TEST(CenaCityRide, OutOfTheGarageOntoTheAvenue) {
  const CityLayout c = content::city::generateCity();
  const Block* garage = c.blockOf(BlockKind::Garage);
  ASSERT_NE(garage, nullptr);
  // The bike starts where and how the city places it, so this also tests that the spawn faces the
  // door.
  CityRide r(c.bikeSpawn, c.bikeYaw, {{0, 1}, {2.2, 0}, {2.6, -1}});
  ASSERT_NE(r.m, nullptr);
  r.ride(5);
  // The door is on the side of smaller x, so being 2 past x0 means the bike has left the block.
  EXPECT_LT(r.at().x, garage->x0 - 2.0f) << "out of the door, over the sidewalk, down onto the avenue";
  EXPECT_LT(r.worstRoll, 15.0f);
  EXPECT_LT(r.m->currentSpeed, 3.0f);
}

TEST(CenaCityRide, ABinGoesFlyingAndSoundsWhenItSettles) {
  const CityLayout c = content::city::generateCity();
  // A bin near a block's far corner, ridden at along the sidewalk.
  const Vec3 bin = c.bins[1].position;
  // The bike starts 7.5 before the bin and faces +Z, straight at it, and brakes from 2.5 s.
  CityRide r(bin - Vec3{0, 0, 7.5f}, 0, {{0, 1}, {2.5, -1}});
  ASSERT_NE(r.m, nullptr);
  platform::GameObject* hitBin = nullptr;
  // The plan holds no link to the built object, so the bin is found by its place, and this must
  // happen before the ride moves it.
  for (auto* s : r.w.scene().findObjectsOfType<ObjectSound>(true))
    if (Vec3::distance(s->transform().position(), bin) < 0.6f) hitBin = &s->gameObject();
  ASSERT_NE(hitBin, nullptr);
  EXPECT_FALSE(hitBin->getComponent<ObjectSound>()->enabled()) << "silent until knocked";
  r.ride(3);
  EXPECT_GT(Vec3::distance(hitBin->transform().position(), bin), 0.5f) << "bike at " << r.at().x << "," << r.at().z;
  EXPECT_TRUE(hitBin->getComponent<ObjectSound>()->enabled());
}

// Straight into a building's front from the street: the rider is thrown off as a ragdoll that
// wears the helmet and backpack (drawn there, not folded into the seated rider's parts), the
// seated rider is hidden, and after the crash he is back on the bike with the banner shown.
TEST(CenaCityRide, IntoABuildingThrowsTheRiderOffWithHisHelmetAndBringsHimBack) {
  const CityLayout c = content::city::generateCity();
  const content::city::Box* front = nullptr;
  const Block* block = nullptr;
  for (const Block& b : c.blocks) {
    if (b.kind != BlockKind::Buildings) continue;
    // Looks for the first building part wider than 6 whose near face stands within 0.5 of the
    // building line and which keeps 1 clear of the block's sides. A bike aimed at its centre then
    // meets a flat wall and not a corner.
    for (const auto& building : b.buildings)
      for (const auto& part : building.parts)
        if (!front && part.size.x > 6 && part.center.z - part.size.z * 0.5f < b.z0 + CityLayout::kSidewalk + 0.5f &&
            part.center.x - part.size.x * 0.5f > b.x0 + 1 && part.center.x + part.size.x * 0.5f < b.x1 - 1)
          front = &part, block = &b;
  }
  ASSERT_NE(front, nullptr) << "a building standing on its block's southern building line";
  // The bike starts 9 before the block's edge, out on the street, in line with the middle of the
  // wall, and has 3 s of throttle.
  CityRide r({front->center.x, 0, block->z0 - 9.0f}, 0, {{0, 1}, {3.0, 0}});
  ASSERT_NE(r.m, nullptr);
  auto* status = r.m->gameObject().getComponent<TarvoScripts::MotoStatus>();
  auto* gear = r.m->gameObject().getComponent<TarvoScripts::RiderGear>();
  auto* rider = r.m->gameObject().getComponentInChildren<TarvoScripts::MotoAnimController>();
  ASSERT_TRUE(status && status->ragdollTemplate && status->paymotos) << "the city seats the animated rider";
  ASSERT_TRUE(gear && rider && rider->characterGeometry);
  ASSERT_EQ(gear->pieces.size(), 2u);
  // Goes one step at a time and stops as soon as the ragdoll appears, so crashedAt below is taken
  // at the crash. The limit of 400 steps keeps a miss from running forever.
  for (int i = 0; i < 400 && !status->instantiatedRagdoll; ++i) r.ride(r.w.dt());
  ASSERT_TRUE(status->dislodged) << "bike at " << r.at().x << "," << r.at().z << ", wall at z "
                                 << front->center.z - front->size.z * 0.5f;
  // Kept because the advert near the end is timed from the crash, not from the rider's return.
  const double crashedAt = r.w.world().time().time;
  ASSERT_TRUE(status->instantiatedRagdoll);
  int folded = 0;
  // Folded meshes are known by the ending of their names. If nothing had been folded, the check
  // that the gear is still drawn would prove less.
  for (auto* m : r.m->gameObject().getComponentsInChildren<platform::MeshRenderer>())
    folded += m->gameObject().name.ends_with(" (parts)") ? 1 : 0;
  EXPECT_GT(folded, 0) << "the bike's fixed parts were folded before the crash";
  r.w.stepSeconds(1.5f);
  platform::GameObject* ragdoll = status->instantiatedRagdoll.get();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_FALSE(rider->characterGeometry->activeInHierarchy()) << "the seated rider is hidden";
  // Climbs from the piece to its topmost parent, so gear hung on any bone of the ragdoll counts.
  auto onRagdoll = [ragdoll](platform::GameObject& g) {
    for (platform::Transform* t = &g.transform(); t; t = t->parent())
      if (&t->gameObject() == ragdoll) return true;
    return false;
  };
  for (auto& piece : gear->pieces) {
    SCOPED_TRACE(piece.gear->name);
    ASSERT_TRUE(onRagdoll(*piece.gear));
    // Being attached is not enough: at least one renderer has to be enabled and active, or the
    // helmet would be there but unseen.
    int drawn = 0;
    for (auto* m : piece.gear->getComponentsInChildren<platform::MeshRenderer>())
      if (m->enabled() && m->gameObject().activeInHierarchy()) ++drawn;
    EXPECT_GT(drawn, 0) << "drawn on the ragdoll";
  }

  // Ends as soon as he is seated again; the limit of 600 steps makes a missing recovery fail
  // instead of hang.
  for (int i = 0; i < 600 && status->dislodged; ++i) r.w.step();
  EXPECT_FALSE(status->dislodged);
  r.w.stepSeconds(0.5f);
  EXPECT_FALSE(status->instantiatedRagdoll);
  EXPECT_TRUE(status->paymotos->activeSelf()) << "back on the bike";
  EXPECT_TRUE(rider->characterGeometry->activeInHierarchy());
  // Each piece must be back on the bone it came from, or it would be lost along with the ragdoll.
  for (auto& piece : gear->pieces) EXPECT_EQ(piece.gear->transform().parent(), &piece.bone->transform());
  // 9.62 s after the crash the rider status asks the scene's advert manager for its rewarded advert.
  auto* ads = r.w.scene().findObjectOfType<AdManager>();
  ASSERT_TRUE(ads && ads->rewardedAd0);
  // Still idle here, so the recovery has to be over before the advert is due; otherwise this check
  // fails.
  EXPECT_EQ(ads->rewardedAd0->state().phase, platform::ads::AdState::Phase::Idle);
  // Steps only the time still left to 9.7 s after the crash, just past the 9.62 s mark. If 6 s
  // have gone by, that is 3.7 s more.
  r.w.stepSeconds(static_cast<float>(crashedAt + 9.7 - r.w.world().time().time));
  EXPECT_NE(ads->rewardedAd0->state().phase, platform::ads::AdState::Phase::Idle) << "the advert is asked for";
}

}  // namespace
