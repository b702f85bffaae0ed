/*
 * Builds the whole city as plain data from one seed, without touching a scene. generateCity lays
 * out street lines, turns them into streets and a grid of ground cells, then fills the blocks
 * between them and adds parked cars, road works and the avenue's surroundings. The random choices
 * come from one Rng passed by reference, so an added, removed or moved draw changes what is
 * generated after it. Cells are painted in layers, later marks overwriting earlier ones, so the
 * order of the mark calls is part of the result. The const methods only read the finished layout.
 */
#include "content/city/CityLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace content::city {

using platform::Color;
using platform::Vec3;

namespace {

// A small generator of our own: std's distributions differ between standard libraries, and
// the city must be the same on every machine.
class Rng {
 public:
  // A seed of 0 works like the others, because the added constant keeps the starting state away
  // from zero.
  explicit Rng(uint32_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t next() {
    // This is SplitMix64: the state only steps by a fixed odd constant, and the shifts and
    // multiplications scramble a copy of it. The upper half of the result is returned.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // Keeps 24 bits, as many as a float's significand holds, and divides by 2^24. The quotient is
  // exact and stays below 1; dividing a full 32-bit value could round up to 1.
  float uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }
  float range(float a, float b) { return a + (b - a) * uniform(); }
  // Needs n > 0, since the remainder is taken by n. The result runs from 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  bool chance(float p) { return uniform() < p; }

 private:
  uint64_t s_;
};

// Must be at least 4. The park and the plaza are drawn from the inner blocks, and with 3 there
// would be just one of those, so the loop in generateCity that keeps the two apart would never
// end.
constexpr int kBlocks = 6;
constexpr float kPitch = 56.0f;         // m between street centre lines
constexpr float kStreetWidth = 12.0f;   // two lanes of 3.5 m and a parking strip each side
constexpr float kAvenueWidth = 20.0f;   // four lanes, a painted median and parking
constexpr float kAvenueRunOn = 300.0f;  // m the avenue goes on beyond the blocks, each way

const Color kPalette[] = {{0.86f, 0.8f, 0.7f},  {0.78f, 0.55f, 0.45f}, {0.62f, 0.66f, 0.72f}, {0.9f, 0.88f, 0.82f},
                          {0.55f, 0.6f, 0.55f}, {0.83f, 0.68f, 0.5f},  {0.7f, 0.72f, 0.78f},  {0.93f, 0.76f, 0.62f},
                          {0.5f, 0.52f, 0.58f}, {0.76f, 0.8f, 0.86f}};

struct Rect {
  float x0, z0, x1, z1;
};

// Puts one building on the lot. A podium or L shape whose size test fails falls through to the
// plain box, so small lots and low buildings get plain boxes more often than one time in three.
void addBuilding(Block& b, const Rect& lot, Rng& rng, float downtown) {
  Building bd;
  bd.color = kPalette[rng.below(static_cast<int>(std::size(kPalette)))];
  bd.bay = rng.range(2.6f, 4.0f);
  bd.floor = rng.range(3.0f, 3.6f);
  // Must stay 0 or 1: buildBuildings uses it as an index into arrays of two meshes.
  bd.style = rng.below(2);
  const float w = lot.x1 - lot.x0, d = lot.z1 - lot.z0;
  // Away from the centre (downtown 0) this gives 3 to 7 floors. At downtown 0.78, about the
  // highest the grid reaches, the second term adds up to 7 more.
  const float floors = std::round(rng.range(3, 7) + downtown * rng.range(2, 9));
  const float h = floors * bd.floor;
  const float cx = (lot.x0 + lot.x1) * 0.5f, cz = (lot.z0 + lot.z1) * 0.5f;
  const int shape = rng.below(3);
  if (shape == 1 && h > 18) {
    // A podium with a tower set back on it.
    const float podium = bd.floor * static_cast<float>(1 + rng.below(2));
    // The podium is one or two floors, at most 7.2 m, so the 18 m test leaves more than 10 m of
    // tower showing above it.
    bd.parts.push_back({{cx, CityLayout::kKerbHeight + podium * 0.5f, cz}, {w, podium, d}});
    const float tw = w * rng.range(0.55f, 0.75f), td = d * rng.range(0.55f, 0.75f);
    // The tower starts at the slab, not on the podium's roof, so h stays the height of the whole
    // building. It has to be the last part, because buildBuildings sets the roof unit on
    // parts.back().
    bd.parts.push_back({{cx, CityLayout::kKerbHeight + h * 0.5f, cz}, {tw, h, td}});
  } else if (shape == 2 && w > 10 && d > 10) {
    // An L: a full-width wing and a lower one at a right angle.
    const float h2 = std::max(2.0f, std::round(floors * rng.range(0.5f, 0.8f))) * bd.floor;
    // The full-width wing takes the low-z half of the lot, and the lower one takes half the width
    // of the other half, flush with one side. With 5 floors, the lower wing gets 3 or 4.
    bd.parts.push_back({{cx, CityLayout::kKerbHeight + h * 0.5f, lot.z0 + d * 0.25f}, {w, h, d * 0.5f}});
    const bool left = rng.chance(0.5f);
    const float wx = left ? lot.x0 + w * 0.25f : lot.x1 - w * 0.25f;
    bd.parts.push_back({{wx, CityLayout::kKerbHeight + h2 * 0.5f, lot.z0 + d * 0.75f}, {w * 0.5f, h2, d * 0.5f}});
  } else {
    bd.parts.push_back({{cx, CityLayout::kKerbHeight + h * 0.5f, cz}, {w, h, d}});
  }
  bd.roofUnit = rng.chance(0.5f);
  b.buildings.push_back(std::move(bd));
}

// Splits [a, b] into n parts of varied length.
std::vector<float> splits(float a, float b, int n, Rng& rng) {
  // Each part gets a weight from 0.7 to 1.3 and its share of the length. Over 36 m, weights 0.7
  // and 1.3 give parts of 12.6 m and 23.4 m.
  std::vector<float> w(static_cast<size_t>(n));
  float sum = 0;
  for (float& x : w) sum += (x = rng.range(0.7f, 1.3f));
  std::vector<float> out{a};
  for (float x : w) out.push_back(out.back() + (b - a) * x / sum);
  // Sets the last edge exactly, since the running sum may miss b by a rounding error. The result
  // has n + 1 edges.
  out.back() = b;
  return out;
}

// Cuts the area into two or three columns and rows of lots and tries to build on each.
void fillBuildings(Block& b, const Rect& area, Rng& rng, float downtown) {
  const int nx = 2 + rng.below(2), nz = 2 + rng.below(2);
  const auto xs = splits(area.x0, area.x1, nx, rng), zs = splits(area.z0, area.z1, nz, rng);
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k) {
      // Alleys between neighbours; the street side stays on the building line.
      const float gap = rng.range(0.6f, 1.6f);
      // Both lots at a shared edge step back by their own gap, so the alley between them is the
      // sum of two draws.
      Rect lot{xs[static_cast<size_t>(i)] + (i > 0 ? gap : 0), zs[static_cast<size_t>(k)] + (k > 0 ? gap : 0),
               xs[static_cast<size_t>(i + 1)] - (i < nx - 1 ? gap : 0), zs[static_cast<size_t>(k + 1)] - (k < nz - 1 ? gap : 0)};
      // A lot under 6 m either way stays bare slab, and no numbers are drawn for it beyond its
      // gap.
      if (lot.x1 - lot.x0 < 6 || lot.z1 - lot.z0 < 6) continue;
      addBuilding(b, lot, rng, downtown);
    }
}

void mark(CityLayout& c, float x0, float z0, float x1, float z1, Cell v) {
  // Cells whose centre lies inside.
  const int i0 = std::max(0, static_cast<int>(std::ceil((x0 - c.minX) / CityLayout::kCell - 0.5f)));
  // Cell i has its centre at i + 0.5 cells from minX, hence the half taken off before rounding
  // inwards. A span from 2 to 5 cells past minX marks cells 2, 3 and 4. Clamping lets a rectangle
  // hang over the grid, and one that covers no centre marks nothing.
  const int i1 = std::min(c.cellsX - 1, static_cast<int>(std::floor((x1 - c.minX) / CityLayout::kCell - 0.5f)));
  const int k0 = std::max(0, static_cast<int>(std::ceil((z0 - c.minZ) / CityLayout::kCell - 0.5f)));
  const int k1 = std::min(c.cellsZ - 1, static_cast<int>(std::floor((z1 - c.minZ) / CityLayout::kCell - 0.5f)));
  for (int k = k0; k <= k1; ++k)
    for (int i = i0; i <= i1; ++i) c.cell(i, k) = v;
}

void markBox(CityLayout& c, const Box& b, Cell v) {
  mark(c, b.center.x - b.size.x * 0.5f, b.center.z - b.size.z * 0.5f, b.center.x + b.size.x * 0.5f,
       b.center.z + b.size.z * 0.5f, v);
}

// Lights along a block's four kerbs, on the sidewalk, facing the street.
void placeLights(CityLayout& c, const Block& b) {
  // On a 44 m side the lights stand at 6 and 28 m; the next, at 50 m, would pass the 38 m limit.
  // The extra 0.01 in the loop keeps a light that lands on the limit despite rounding.
  const float in = 0.7f, step = 22.0f, margin = 6.0f;
  auto side = [&](Vec3 a, Vec3 dir, float length, float yaw) {
    for (float s = margin; s <= length - margin + 0.01f; s += step) c.lights.push_back({a + dir * s, yaw, 0});
  };
  const float w = b.x1 - b.x0, d = b.z1 - b.z0;
  side({b.x0 + in, 0, b.z0}, {0, 0, 1}, d, -90);
  side({b.x1 - in, 0, b.z0}, {0, 0, 1}, d, 90);
  side({b.x0, 0, b.z0 + in}, {1, 0, 0}, w, 180);
  side({b.x0, 0, b.z1 - in}, {1, 0, 0}, w, 0);
}

}  // namespace

Cell CityLayout::cellAt(float x, float z) const {
  // floor, not a plain cast: a cast rounds towards zero and would put a point just short of minX
  // into cell 0 instead of Outside.
  const int i = static_cast<int>(std::floor((x - minX) / kCell)), k = static_cast<int>(std::floor((z - minZ) / kCell));
  if (i < 0 || k < 0 || i >= cellsX || k >= cellsZ) return Cell::Outside;
  return cell(i, k);
}

Vec3 CityLayout::cellCenter(int i, int k) const {
  return {minX + (static_cast<float>(i) + 0.5f) * kCell, 0, minZ + (static_cast<float>(k) + 0.5f) * kCell};
}

// Gives the first block of that kind, or null if there is none. The pointer goes into the blocks
// vector, so it lasts only as long as that vector is left alone.
const Block* CityLayout::blockOf(BlockKind kind) const {
  for (const Block& b : blocks)
    if (b.kind == kind) return &b;
  return nullptr;
}

// Fingerprints the layout by xoring in each byte and multiplying, as FNV-1a does, so the order of
// items counts. A change to roofUnit, kerbRampDirs or streets alone does not alter it.
uint64_t CityLayout::hash() const {
  uint64_t h = 1469598103934665603ull;
  auto bytes = [&](const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  };
  // Values go in one at a time rather than as whole structs, so padding bytes never reach the
  // hash.
  auto f = [&](float v) { bytes(&v, sizeof v); };
  auto v3 = [&](const Vec3& v) { f(v.x), f(v.y), f(v.z); };
  auto box = [&](const Box& b) { v3(b.center), v3(b.size); };
  for (const Block& b : blocks) {
    bytes(&b.kind, sizeof b.kind);
    f(b.x0), f(b.z0), f(b.x1), f(b.z1);
    for (const Building& bd : b.buildings) {
      for (const Box& p : bd.parts) box(p);
      f(bd.color.r), f(bd.color.g), f(bd.color.b), f(bd.bay), f(bd.floor);
      bytes(&bd.style, sizeof bd.style);
    }
  }
  for (const auto* list : {&lights, &trees, &cars, &cones, &bins, &barriers, &benches, &signs})
    for (const Placed& p : *list) v3(p.position), f(p.yaw), bytes(&p.variant, sizeof p.variant);
  for (const Box& b : kerbRamps) box(b);
  box(garage), box(doorZone), v3(bikeSpawn), v3(exitPoint), f(bikeYaw);
  // The element count serves as the byte count, which covers the whole grid only while Cell is one
  // byte wide.
  bytes(cells.data(), cells.size());
  return h;
}

CityLayout generateCity(uint32_t seed) {
  CityLayout c;
  c.seed = seed;
  Rng rng(seed);
  c.blocksX = c.blocksZ = kBlocks;
  // Seven lines bound six blocks each way. Only the first line along Z, at x = 0, is the avenue.
  for (int i = 0; i <= kBlocks; ++i) {
    c.linesX.push_back(static_cast<float>(i) * kPitch);
    c.linesZ.push_back(static_cast<float>(i) * kPitch);
    c.widthsX.push_back(i == 0 ? kAvenueWidth : kStreetWidth);
    c.widthsZ.push_back(kStreetWidth);
  }
  const float gridX0 = c.linesX.front() - c.widthsX.front() * 0.5f, gridX1 = c.linesX.back() + kStreetWidth * 0.5f;
  const float gridZ0 = c.linesZ.front() - kStreetWidth * 0.5f, gridZ1 = c.linesZ.back() + kStreetWidth * 0.5f;
  for (int i = 0; i <= kBlocks; ++i) {
    const bool avenue = i == 0;
    // The avenue has to be pushed first: the code below takes it as streets.front(), and the road
    // works draw their street from index 2 on.
    c.streets.push_back({true, c.linesX[static_cast<size_t>(i)], avenue ? gridZ0 - kAvenueRunOn : gridZ0,
                         avenue ? gridZ1 + kAvenueRunOn : gridZ1, c.widthsX[static_cast<size_t>(i)], avenue ? 4 : 2, avenue});
    c.streets.push_back({false, c.linesZ[static_cast<size_t>(i)], gridX0, gridX1, kStreetWidth, 2, false});
  }

  // Leaves 8 m around the streets whose cells stay Outside. In z the grid also covers the avenue's
  // 300 m run-on at both ends.
  c.minX = gridX0 - 8;
  c.minZ = gridZ0 - kAvenueRunOn - 8;
  c.cellsX = static_cast<int>(std::ceil((gridX1 + 8 - c.minX) / CityLayout::kCell));
  c.cellsZ = static_cast<int>(std::ceil((gridZ1 + kAvenueRunOn + 8 - c.minZ) / CityLayout::kCell));
  c.cells.assign(static_cast<size_t>(c.cellsX * c.cellsZ), Cell::Outside);
  for (const Street& s : c.streets) {
    if (s.alongZ)
      mark(c, s.at - s.width * 0.5f, s.from, s.at + s.width * 0.5f, s.to, Cell::Road);
    else
      mark(c, s.from, s.at - s.width * 0.5f, s.to, s.at + s.width * 0.5f, Cell::Road);
  }

  // Which blocks are special: the garage on the avenue, the park and the plaza inside.
  const int garageZ = 1 + rng.below(kBlocks - 2);
  int parkX, parkZ, plazaX, plazaZ;
  // Draws again until park and plaza differ and neither lies directly behind the garage's block.
  // Both stay off the outer ring, so they can't land on the garage, which is in column 0.
  do {
    parkX = 1 + rng.below(kBlocks - 2), parkZ = 1 + rng.below(kBlocks - 2);
    plazaX = 1 + rng.below(kBlocks - 2), plazaZ = 1 + rng.below(kBlocks - 2);
  } while ((parkX == plazaX && parkZ == plazaZ) || (parkX == 1 && parkZ == garageZ) || (plazaX == 1 && plazaZ == garageZ));

  const float centre = (c.linesX.front() + c.linesX.back()) * 0.5f;
  for (int ix = 0; ix < kBlocks; ++ix)
    for (int iz = 0; iz < kBlocks; ++iz) {
      Block b;
      b.ix = ix, b.iz = iz;
      // Half a street is taken off each side. Column 0 runs from 10 to 50 m, as the avenue is
      // wider; the other columns are 44 m wide.
      b.x0 = c.linesX[static_cast<size_t>(ix)] + c.widthsX[static_cast<size_t>(ix)] * 0.5f;
      b.x1 = c.linesX[static_cast<size_t>(ix + 1)] - c.widthsX[static_cast<size_t>(ix + 1)] * 0.5f;
      b.z0 = c.linesZ[static_cast<size_t>(iz)] + c.widthsZ[static_cast<size_t>(iz)] * 0.5f;
      b.z1 = c.linesZ[static_cast<size_t>(iz + 1)] - c.widthsZ[static_cast<size_t>(iz + 1)] * 0.5f;
      if (ix == 0 && iz == garageZ) b.kind = BlockKind::Garage;
      if (ix == parkX && iz == parkZ) b.kind = BlockKind::Park;
      if (ix == plazaX && iz == plazaZ) b.kind = BlockKind::Plaza;
      const float S = CityLayout::kSidewalk;
      const Rect inner{b.x0 + S, b.z0 + S, b.x1 - S, b.z1 - S};
      const Vec3 bc = b.center();
      // 1 at the city's centre, falling to 0 at 179 m. The corner block at the high end is 198 m
      // away, so the clamp is needed. One centre serves both axes because their lines match.
      const float downtown =
          std::max(0.0f, 1.0f - std::hypot(bc.x - centre, bc.z - centre) / (kPitch * 3.2f));
      // The whole block is marked as sidewalk first; the marks for park, plaza, garage and
      // buildings then overwrite its inside.
      mark(c, b.x0, b.z0, b.x1, b.z1, Cell::Sidewalk);
      switch (b.kind) {
        case BlockKind::Buildings:
          fillBuildings(b, inner, rng, downtown);
          break;
        case BlockKind::Park:
          mark(c, inner.x0, inner.z0, inner.x1, inner.z1, Cell::Park);
          // Forty tries, not forty trees: those that fall near the paths are dropped. The paths
          // reach 2 m from the middle, which leaves trunks at least 1.5 m off them.
          for (int t = 0; t < 40; ++t) {
            const float x = rng.range(inner.x0 + 1.5f, inner.x1 - 1.5f), z = rng.range(inner.z0 + 1.5f, inner.z1 - 1.5f);
            // The two paths crossing the park stay clear.
            if (std::fabs(x - bc.x) < 3.5f || std::fabs(z - bc.z) < 3.5f) continue;
            c.trees.push_back({{x, CityLayout::kKerbHeight, z}, rng.range(0, 360), rng.below(3)});
          }
          for (float s : {-1.0f, 1.0f}) {
            c.benches.push_back({{bc.x + s * 8.0f, CityLayout::kKerbHeight, bc.z + 2.6f}, 180, 0});
            c.benches.push_back({{bc.x - 2.6f, CityLayout::kKerbHeight, bc.z + s * 8.0f}, 90, 0});
          }
          break;
        case BlockKind::Plaza:
          mark(c, inner.x0, inner.z0, inner.x1, inner.z1, Cell::Plaza);
          c.signs.push_back({{bc.x - 15.5f, CityLayout::kKerbHeight, bc.z + 15.5f}, 0, 0});
          break;
        case BlockKind::Garage: {
          // The garage on the building line, its door onto the avenue; buildings behind it.
          const float depth = 14.0f, width = 12.0f;
          c.garage = {{inner.x0 + depth * 0.5f, CityLayout::kKerbHeight + 2.6f, bc.z}, {depth, 5.2f, width}};
          // Buildings start 3 m behind the garage's back wall.
          fillBuildings(b, {inner.x0 + depth + 3.0f, inner.z0, inner.x1, inner.z1}, rng, downtown);
          mark(c, inner.x0, bc.z - width * 0.5f, inner.x0 + depth, bc.z + width * 0.5f, Cell::Building);
          // Overwrites the inside of the area just marked as Building, leaving a 0.3 m wall on
          // three sides. The door side, at inner.x0, is not inset and so stays open.
          mark(c, inner.x0, bc.z - width * 0.5f + 0.3f, inner.x0 + depth - 0.3f, bc.z + width * 0.5f - 0.3f, Cell::Garage);
          c.bikeSpawn = {inner.x0 + 6.0f, CityLayout::kKerbHeight, bc.z};
          c.bikeYaw = -90;  // facing -X, out of the door
          // Reaches from 0.1 to 3.1 m inside the building line. The bike spawns at 6 m, so its
          // origin starts outside this zone.
          c.doorZone = {{inner.x0 + 1.6f, CityLayout::kKerbHeight + 1.5f, bc.z}, {3.0f, 3.0f, 7.0f}};
          // To the bike's left: facing -X, its right is +Z.
          c.exitPoint = c.bikeSpawn + Vec3{0, 0, -1.3f};
          c.signs.push_back({{inner.x0 + depth * 0.5f, CityLayout::kKerbHeight + 5.2f, bc.z}, 0, 1});
          break;
        }
      }
      for (const Building& bd : b.buildings)
        for (const Box& p : bd.parts) markBox(c, p, Cell::Building);
      if (b.kind != BlockKind::Buildings) {
        // Dropped kerbs in the middle of each side, for bikes and feet.
        const float len = 3.0f, w = 6.0f;
        auto ramp = [&](Vec3 at, bool alongX, float yaw) {
          // Both lists must grow together, as buildBlocks reads kerbRampDirs at the index of
          // kerbRamps. The ramp lies on the street, and its yaw points uphill, into the block.
          c.kerbRamps.push_back({at, alongX ? Vec3{len, CityLayout::kKerbHeight, w} : Vec3{w, CityLayout::kKerbHeight, len}});
          c.kerbRampDirs.push_back({at, yaw, 0});
        };
        ramp({b.x0 - len * 0.5f, 0, bc.z}, true, 90);
        ramp({b.x1 + len * 0.5f, 0, bc.z}, true, -90);
        ramp({bc.x, 0, b.z0 - len * 0.5f}, false, 0);
        ramp({bc.x, 0, b.z1 + len * 0.5f}, false, 180);
      }
      placeLights(c, b);
      // A bin at two corners of every block.
      c.bins.push_back({{b.x0 + 1.2f, CityLayout::kKerbHeight, b.z0 + 4.5f}, 0, 0});
      c.bins.push_back({{b.x1 - 1.2f, CityLayout::kKerbHeight, b.z1 - 4.5f}, 0, 0});
      c.blocks.push_back(std::move(b));
    }

  // Parked cars along the plain streets, clear of the corners and the dropped kerbs.
  for (const Street& s : c.streets) {
    if (s.avenue) continue;
    const auto& cross = s.alongZ ? c.linesZ : c.linesX;
    for (size_t seg = 0; seg + 1 < cross.size(); ++seg) {
      // Between lines at 0 and 56 the slots fall at 10, 16.2, 22.4, 28.6, 34.8 and 41 m. Those at
      // 22.4 and 28.6 are within 6 m of the middle and stay free for the ramps, with no draw made.
      const float a = cross[seg] + 10.0f, b = cross[seg + 1] - 10.0f, mid = (cross[seg] + cross[seg + 1]) * 0.5f;
      for (float side : {-1.0f, 1.0f})
        for (float u = a; u <= b; u += 6.2f) {
          if (std::fabs(u - mid) < 6.0f || !rng.chance(0.4f)) continue;
          const float off = side * (s.width * 0.5f - 1.25f);
          const Vec3 p = s.alongZ ? Vec3{s.at + off, 0, u} : Vec3{u, 0, s.at + off};
          // Cars keep to the right: facing +Z on the right-hand (+X) side.
          const float yaw = s.alongZ ? (side > 0 ? 0.0f : 180.0f) : (side > 0 ? -90.0f : 90.0f);
          c.cars.push_back({p, yaw, rng.below(5)});
        }
    }
  }
  // Road works: cones and a barrier closing a parking strip here and there.
  for (int n = 0; n < 5; ++n) {
    const Street& s = c.streets[static_cast<size_t>(2 + rng.below(static_cast<int>(c.streets.size()) - 2))];
    if (s.avenue) continue;
    const float u = rng.range(s.from + 20, s.to - 20), off = (rng.chance(0.5f) ? 1.0f : -1.0f) * (s.width * 0.5f - 1.3f);
    // Clears the strip on this side for 8 m each way, enough for cones up to 4 m and the barrier
    // at 6 m. It must follow the parking loop, or cars would be placed among the cones.
    std::erase_if(c.cars, [&](const Placed& car) {
      const float cu = s.alongZ ? car.position.z : car.position.x, co = s.alongZ ? car.position.x - s.at : car.position.z - s.at;
      return std::fabs(cu - u) < 8.0f && std::fabs(co - off) < 2.0f;
    });
    for (int k = -2; k <= 2; ++k) {
      const float cu = u + static_cast<float>(k) * 2.0f;
      c.cones.push_back({s.alongZ ? Vec3{s.at + off, 0, cu} : Vec3{cu, 0, s.at + off}, 0, 0});
    }
    c.barriers.push_back({s.alongZ ? Vec3{s.at + off, 0, u - 6} : Vec3{u - 6, 0, s.at + off}, s.alongZ ? 90.0f : 0.0f, 0});
  }
  // The avenue runs on between rows of trees and lights.
  const Street& avenue = c.streets.front();
  for (float z = avenue.from + 10; z < avenue.to - 10; z += 30) {
    // The blocks light their own stretch of the avenue, so the rows skip it and a 4 m margin at
    // each end.
    if (z > gridZ0 - 4 && z < gridZ1 + 4) continue;
    for (float side : {-1.0f, 1.0f}) {
      c.lights.push_back({{avenue.at + side * (avenue.width * 0.5f + 1.2f), 0, z}, side > 0 ? 90.0f : -90.0f, 0});
      // Half a step past the light, so trees and lights alternate every 15 m.
      c.trees.push_back({{avenue.at + side * (avenue.width * 0.5f + 5.0f), 0, z + 15}, rng.range(0, 360), rng.below(3)});
    }
  }
  c.signs.push_back({{avenue.at + avenue.width * 0.5f + 3.0f, 0, avenue.from + 40}, 0, 2});
  // The kerb ramps are road and slab at once; their cells stay sidewalk.
  return c;
}

}  // namespace content::city
