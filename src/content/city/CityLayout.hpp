#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Vec3.hpp"

namespace content::city {

// A box in world metres: centre and full size, axis-aligned.
struct Box {
  platform::Vec3 center;
  platform::Vec3 size;
};

enum class BlockKind { Buildings, Park, Plaza, Garage };

// A building: one to three stacked or joined boxes sharing a look. Facades tile windows of
// `bay` metres across and `floor` metres up; `style` picks the window pattern (0 or 1).
struct Building {
  std::vector<Box> parts;
  platform::Color color;
  float bay = 3.0f;
  float floor = 3.2f;
  int style = 0;
  bool roofUnit = false;  // a plant room or water tank on the roof
};

struct Block {
  int ix = 0, iz = 0;
  BlockKind kind = BlockKind::Buildings;
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // the block's kerb line (its sidewalk's outer edge)
  std::vector<Building> buildings;
  platform::Vec3 center() const { return {(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f}; }
};

// A street: a straight strip of road between two kerbs, along X or along Z.
struct Street {
  bool alongZ = true;
  float at = 0;      // centre line's x (along Z) or z (along X)
  float from = 0, to = 0;
  float width = 12;  // kerb to kerb
  int lanes = 2;     // driving lanes; the rest is parking
  bool avenue = false;
};

// A thing placed on the ground, facing `yaw` degrees about Y.
struct Placed {
  platform::Vec3 position;
  float yaw = 0;
  int variant = 0;
};

// What stands on one square of the walkable map.
enum class Cell : uint8_t { Outside, Road, Sidewalk, Building, Park, Plaza, Garage };

// The generated open city: the same seed gives the same city. Streets run in a grid (the
// first line along Z is the avenue, wider and running on far beyond the blocks), blocks hold
// buildings, one the park, one the plaza of ramps, one the garage the bike starts in.
struct CityLayout {
  static constexpr float kKerbHeight = 0.12f;  // m: sidewalks and block slabs stand this high
  static constexpr float kSidewalk = 3.5f;     // m from the kerb to the building line
  static constexpr float kCell = 2.0f;         // m per side of a map cell

  uint32_t seed = 0;
  int blocksX = 0, blocksZ = 0;
  std::vector<float> linesX, linesZ;            // street centre lines
  std::vector<float> widthsX, widthsZ;          // their widths
  std::vector<Street> streets;
  std::vector<Block> blocks;
  std::vector<Placed> lights, trees, cars, cones, bins, barriers, benches, signs;
  std::vector<Box> kerbRamps;  // wedges from the road up onto a slab, rising toward `yaw`
  std::vector<Placed> kerbRampDirs;

  // The garage: the bike starts inside facing out; the door zone is where a rider on foot
  // gets on; the exit point is where he stands on getting off.
  Box garage;
  platform::Vec3 bikeSpawn;
  float bikeYaw = 0;
  Box doorZone;
  platform::Vec3 exitPoint;

  // The map: cells of kCell metres from (minX, minZ).
  float minX = 0, minZ = 0;
  int cellsX = 0, cellsZ = 0;
  std::vector<Cell> cells;

  Cell cellAt(float x, float z) const;
  Cell& cell(int i, int k) { return cells[static_cast<size_t>(k * cellsX + i)]; }
  Cell cell(int i, int k) const { return cells[static_cast<size_t>(k * cellsX + i)]; }
  platform::Vec3 cellCenter(int i, int k) const;
  const Block* blockOf(BlockKind kind) const;
  // A digest of every number above, for telling two generated cities apart.
  uint64_t hash() const;
};

inline constexpr uint32_t kCitySeed = 20240611u;

CityLayout generateCity(uint32_t seed = kCitySeed);

}  // namespace content::city
