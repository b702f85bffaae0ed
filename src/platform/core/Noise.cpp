#include "platform/core/Noise.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// A fixed permutation of 0..255 (a deterministic shuffle), doubled to skip a wrap per lookup.
const std::array<uint8_t, 512>& permutation() {
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      std::swap(p[static_cast<size_t>(i)], p[(state >> 8) % static_cast<uint32_t>(i + 1)]);
    }
    std::array<uint8_t, 512> t{};
    for (size_t i = 0; i < 512; ++i) t[i] = p[i & 255];
    return t;
  }();
  return table;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Dot product of the offset with one of eight gradient directions.
float gradient(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float perlinNoise(float x, float y) {
  const auto& p = permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  const float dx = x - fx, dy = y - fy;
  const float u = fade(dx), v = fade(dy);
  const auto at = [&](int i, int j) { return p[static_cast<size_t>(p[static_cast<size_t>(xi + i)] + yi + j)]; };
  const float a = gradient(at(0, 0), dx, dy) + u * (gradient(at(1, 0), dx - 1, dy) - gradient(at(0, 0), dx, dy));
  const float b = gradient(at(0, 1), dx, dy - 1) + u * (gradient(at(1, 1), dx - 1, dy - 1) - gradient(at(0, 1), dx, dy - 1));
  // Two-dimensional gradient noise stays within about +-1; mapped onto 0..1.
  return std::clamp((a + v * (b - a)) * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace platform
