// The code-generated world textures of Texture: tiling noise, checker, asphalt, grass,
// concrete and dirt, each built on first request and shared while in use.
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/render/Texture.hpp"

namespace platform {

namespace {

// Unsigned arithmetic wraps by definition, so the same coordinates and seed give the same value on
// every run and thread; the shared textures depend on that repeatability.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Keeps 24 bits, which a float holds exactly, and divides by the largest such value, so both 0 and
// 1 can occur.
float hash01(uint32_t x, uint32_t y, uint32_t seed) { return static_cast<float>(hash(x, y, seed) & 0xffffff) / 16777215.0f; }

// Fractal value noise in 0..1 at texture coordinate (u, v) in 0..1, with `cells` lattice cells
// per side in the first octave and twice as many in each next one; every octave tiles. The
// lattice values of each octave are hashed once into a table: a texture reads them thousands
// of times each.
class Fbm {
 public:
  // With 4 cells and 3 octaves the periods are 4, 8 and 16 and the weights 0.5, 0.25 and 0.125.
  // norm_ becomes 0.875, and dividing by it brings the sum back to 0..1. At least one octave is
  // required, or norm_ stays 0. Each table has four times the entries of the one before.
  Fbm(int cells, int octaves, uint32_t seed) {
    int period = std::max(cells, 1);
    float amp = 0.5f;
    for (int o = 0; o < octaves; ++o) {
      Octave oct{period, amp, std::vector<float>(static_cast<size_t>(period) * static_cast<size_t>(period))};
      // A seed of its own for each octave; with a shared one, equal lattice coordinates would hold
      // equal values in all octaves.
      const uint32_t s = seed + static_cast<uint32_t>(o) * 101u;
      for (int y = 0; y < period; ++y)
        for (int x = 0; x < period; ++x)
          oct.lattice[static_cast<size_t>(y) * static_cast<size_t>(period) + static_cast<size_t>(x)] =
              hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s);
      octaves_.push_back(std::move(oct));
      norm_ += amp;
      amp *= 0.5f;
      period *= 2;
    }
  }

  float operator()(float u, float v) const {
    float sum = 0;
    for (const Octave& o : octaves_)
      sum += o.amp * valueNoise(o, u * static_cast<float>(o.period), v * static_cast<float>(o.period));
    return sum / norm_;
  }

 private:
  struct Octave {
    int period;
    float amp;
    std::vector<float> lattice;  // period x period values, rows of x
  };
  static float valueNoise(const Octave& o, float x, float y) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    const int p = o.period;
    // The first test spares the divisions for coordinates already in range. The double modulo
    // handles negatives: for v = -1 and p = 4, -1 % 4 is -1, plus 4 is 3.
    auto wrap = [p](int v) { return v >= 0 && v < p ? v : ((v % p) + p) % p; };
    // The neighbour of the last lattice point is point 0, which makes the left and right, and top
    // and bottom, edges meet. With a period of 1 all four corners are the same point and the
    // octave is flat.
    const int x0 = wrap(xi), y0 = wrap(yi), x1 = x0 + 1 == p ? 0 : x0 + 1, y1 = y0 + 1 == p ? 0 : y0 + 1;
    auto at = [&](int lx, int ly) { return o.lattice[static_cast<size_t>(ly) * static_cast<size_t>(p) + static_cast<size_t>(lx)]; };
    float a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
    // Smoothstep weights: 0.25 becomes 0.15625. Their slope is zero at both ends, so no creases
    // show along the cell borders.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
  }
  std::vector<Octave> octaves_;
  float norm_ = 0;
};

Color mix(const Color& a, const Color& b, float t) { return Color::lerp(a, b, t); }
// Factors above 1 may push a channel past 1; setPixel() clamps it when storing. Alpha is left
// alone.
Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

int clampSize(int size) {
  int s = std::clamp(size, 4, 2048);
  if (s != size) log::warn("Texture: generated size {} out of 4..2048, using {}", size, s);
  return s;
}

TexturePtr makeTiling(int size) {
  TexturePtr t = Texture::create(size, size);
  t->repeat = true;
  t->mipmaps = true;
  t->gpuOnly = true;
  return t;
}

// Colours that agree to three decimals share one texture; they differ by about 0.001 at most, a
// quarter of a byte step.
std::string colorKey(const Color& c) { return fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}", c.r, c.g, c.b, c.a); }

// Weakly held: a texture nobody uses any more is freed, and made again on the next request.
template <class Make>
TexturePtr cached(const std::string& key, Make make) {
  // Each generator passes its own lambda type, so each gets its own instance of this template,
  // with a separate mutex and map. The lock is held while make() runs: two threads asking for the
  // same texture build it once, but other requests to that generator wait too. make() must not
  // call the same generator again, since the mutex is not recursive.
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(key); it != cache.end())
    if (TexturePtr t = it->second.lock()) return t;
  TexturePtr t = make();
  // Made here, on whichever thread generates the texture, rather than at its first upload.
  if (t->mipmaps) t->buildMipLevels();
  // Assignment also replaces an expired entry under the same key.
  cache[key] = t;
  return t;
}

}  // namespace

TexturePtr Texture::checker(int size, int cells, const Color& a, const Color& b) {
  size = clampSize(size);
  cells = std::clamp(cells, 1, size);
  // The key uses the clamped values, so an out-of-range request shares the texture of the limit it
  // was clamped to.
  return cached(fmt::format("checker/{}/{}/{}/{}", size, cells, colorKey(a), colorKey(b)), [&] {
    TexturePtr t = makeTiling(size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Integer division spreads the remainder: 10 pixels in 3 cells give widths 4, 3 and 3. An
        // even cell count keeps the colours alternating across the tile border.
        int cx = x * cells / size, cy = y * cells / size;
        t->setPixel(x, y, ((cx + cy) & 1) ? b : a);
      }
    return t;
  });
}

TexturePtr Texture::noise(int size, float scale, const Color& a, const Color& b, uint32_t seed) {
  size = clampSize(size);
  // The lattice needs a whole number of cells to tile, so a scale of 2.6 becomes 3 and 0.4 is
  // raised to 1.
  int cells = std::clamp(static_cast<int>(std::lround(scale)), 1, size);
  return cached(fmt::format("noise/{}/{}/{}/{}/{}", size, cells, colorKey(a), colorKey(b), seed), [&] {
    TexturePtr t = makeTiling(size);
    // Built inside the lambda, so that a cache hit doesn't pay for the tables.
    const Fbm field(cells, 4, seed);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Samples pixel centres: at size 4, u is 0.125, 0.375, 0.625 and 0.875, and doesn't reach
        // 1.
        float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size), v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        t->setPixel(x, y, mix(a, b, field(u, v)));
      }
    return t;
  });
}

TexturePtr Texture::asphalt(int size, int lanes, uint32_t seed) {
  size = clampSize(size);
  lanes = std::clamp(lanes, 0, 8);
  return cached(fmt::format("asphalt/{}/{}/{}", size, lanes, seed), [&] {
    TexturePtr t = makeTiling(size);
    const Color base{0.23f, 0.235f, 0.25f, 1}, worn{0.30f, 0.30f, 0.31f, 1};
    const Color paint{0.93f, 0.93f, 0.88f, 1}, edgePaint{0.95f, 0.82f, 0.25f, 1};
    const float px = 1.0f / static_cast<float>(size);
    // Half a line's width, at least 1.5 pixels so that lines survive on small textures. The pixel
    // floor applies below size 125, where 1.5 / size exceeds 0.012.
    const float lineHalf = std::max(0.012f, 1.5f * px);
    const Fbm blotches(4, 3, seed), wearing(16, 2, seed + 3);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = (static_cast<float>(x) + 0.5f) * px, v = (static_cast<float>(y) + 0.5f) * px;
        float blotch = blotches(u, v);
        float grain = hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 7);
        Color c = mix(base, worn, blotch * 0.8f);
        // Varies brightness pixel by pixel between 0.88 and 1.12, before the paint goes on, so
        // that the grain doesn't speckle the lines directly.
        c = shade(c, 0.88f + 0.24f * grain);
        if (lanes > 0) {
          // Paint covers 75 to 100 percent, letting the asphalt show through where it is worn.
          float wear = 0.75f + 0.25f * wearing(u, v);
          bool edge = std::fabs(u - 0.04f) < lineHalf || std::fabs(u - 0.96f) < lineHalf;
          if (edge) c = mix(c, edgePaint, wear);
          for (int k = 1; k < lanes; ++k) {
            // Divides the span between the edge lines evenly: 4 lanes put lines at 0.27, 0.5 and
            // 0.73, and a single lane gets none.
            float lu = 0.04f + 0.92f * static_cast<float>(k) / static_cast<float>(lanes);
            // Two dashes along the tile, each 0.275 of its length; a whole number of them keeps
            // the pattern unbroken from tile to tile.
            bool dash = std::fmod(v * 2.0f, 1.0f) < 0.55f;
            if (dash && std::fabs(u - lu) < lineHalf) c = mix(c, paint, wear);
          }
        }
        t->setPixel(x, y, c);
      }
    return t;
  });
}

TexturePtr Texture::grass(int size, uint32_t seed) {
  size = clampSize(size);
  return cached(fmt::format("grass/{}/{}", size, seed), [&] {
    TexturePtr t = makeTiling(size);
    const Color dark{0.25f, 0.46f, 0.16f, 1}, light{0.45f, 0.66f, 0.24f, 1}, dry{0.58f, 0.62f, 0.30f, 1};
    const float px = 1.0f / static_cast<float>(size);
    const Fbm patches(4, 3, seed), dryness(3, 2, seed + 11);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = (static_cast<float>(x) + 0.5f) * px, v = (static_cast<float>(y) + 0.5f) * px;
        float patch = patches(u, v);
        Color c = mix(dark, light, patch);
        // Only dryness above 0.6 counts: 0.8 blends in 30 percent of the dry colour, and the most
        // possible is 60.
        c = mix(c, dry, std::max(0.0f, dryness(u, v) - 0.6f) * 1.5f);
        // Blades: short vertical streaks of lighter and darker green.
        float blade = hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y / 3), seed + 5);
        // y / 3 gives three rows the same hash, so a streak is one pixel wide and three tall at
        // any size. About 14 percent of them are lightened and 10 percent darkened.
        if (blade > 0.86f) c = shade(c, 1.18f);
        else if (blade < 0.10f) c = shade(c, 0.80f);
        t->setPixel(x, y, c);
      }
    return t;
  });
}

TexturePtr Texture::concrete(int size, int slabs, uint32_t seed) {
  size = clampSize(size);
  slabs = std::clamp(slabs, 1, 32);
  return cached(fmt::format("concrete/{}/{}/{}", size, slabs, seed), [&] {
    TexturePtr t = makeTiling(size);
    const Color base{0.70f, 0.69f, 0.66f, 1}, stain{0.60f, 0.59f, 0.57f, 1}, seam{0.45f, 0.45f, 0.44f, 1};
    const float px = 1.0f / static_cast<float>(size);
    const Fbm stains(6, 3, seed);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = (static_cast<float>(x) + 0.5f) * px, v = (static_cast<float>(y) + 0.5f) * px;
        Color c = mix(base, stain, stains(u, v));
        float grain = hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 9);
        c = shade(c, 0.94f + 0.1f * grain);
        // Position within the slab, 0..1. Seams lie only on its left and top sides; the next slab,
        // or the next tile, supplies the other two.
        float su = std::fmod(u * static_cast<float>(slabs), 1.0f), sv = std::fmod(v * static_cast<float>(slabs), 1.0f);
        // In slab units, where one pixel is px * slabs. The floor of 1.2 pixels always catches the
        // first pixel centre, at 0.5: with 4 slabs, size 128 gives 0.0375, while size 256 gives
        // 0.01875 and takes 0.02.
        float seamWidth = std::max(0.02f, 1.2f * px * static_cast<float>(slabs));
        if (su < seamWidth || sv < seamWidth) c = seam;
        t->setPixel(x, y, c);
      }
    return t;
  });
}

TexturePtr Texture::dirt(int size, uint32_t seed) {
  size = clampSize(size);
  return cached(fmt::format("dirt/{}/{}", size, seed), [&] {
    TexturePtr t = makeTiling(size);
    const Color dark{0.40f, 0.29f, 0.19f, 1}, light{0.60f, 0.46f, 0.31f, 1}, pebble{0.66f, 0.62f, 0.56f, 1};
    const float px = 1.0f / static_cast<float>(size);
    const Fbm soil(5, 4, seed), pebbles(48, 1, seed + 17);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = (static_cast<float>(x) + 0.5f) * px, v = (static_cast<float>(y) + 0.5f) * px;
        Color c = mix(dark, light, soil(u, v));
        float grain = hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 13);
        c = shade(c, 0.9f + 0.2f * grain);
        // With one octave, a value above 0.82 needs a lattice corner above it nearby, so pebbles
        // come out as separate blobs around high lattice points.
        if (pebbles(u, v) > 0.82f) c = mix(c, pebble, 0.8f);
        t->setPixel(x, y, c);
      }
    return t;
  });
}

}  // namespace platform
