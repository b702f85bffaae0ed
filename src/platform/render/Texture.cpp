/*
 * Stores and edits an image's pixels on the CPU and derives its mip chain from them. Pixel access
 * goes through `rgba`, which may be shorter than the dimensions say once the pixels are dropped,
 * so readers and writers check its size first. `version` marks the contents: fill() raises it,
 * while setPixel() leaves that to its caller, and buildMipLevels() records it so that
 * mipLevelsCurrent() can tell whether the chain still matches.
 */
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
// Rounds to nearest rather than truncating: 0.5 gives 127.5 and so 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

TexturePtr Texture::create(int width, int height, Format format) {
  int w = std::clamp(width, 1, 4096), h = std::clamp(height, 1, 4096);
  if (w != width || h != height) log::warn("Texture: size {}x{} out of 1..4096, using {}x{}", width, height, w, h);
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->format = format;
  t->rgba.assign(static_cast<size_t>(w) * h * static_cast<size_t>(t->bytesPerPixel()), 0);
  t->version = 1;
  return t;
}

Color Texture::pixel(int x, int y) const {
  const size_t bpp = static_cast<size_t>(bytesPerPixel());
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * bpp) return Color::clear();
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * bpp];
  if (format == Format::Alpha8) return {1, 1, 1, p[0] / 255.0f};
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, const Color& c) {
  const size_t bpp = static_cast<size_t>(bytesPerPixel());
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < static_cast<size_t>(width) * height * bpp) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * bpp];
  if (format == Format::Alpha8) {
    p[0] = toByte(c.a);
    return;
  }
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

void Texture::fill(const Color& c) {
  const size_t bpp = static_cast<size_t>(bytesPerPixel());
  // Also brings back the buffer of a texture whose pixels were dropped.
  rgba.resize(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * bpp);
  const uint8_t bytes[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (size_t i = 0; i < rgba.size(); i += bpp) {
    if (bpp == 1)
      rgba[i] = bytes[3];
    else
      std::copy(bytes, bytes + 4, rgba.begin() + static_cast<long>(i));
  }
  ++version;
}

// A side of 1 stays 1, and the clamps then read its single row or column twice. A side of 5
// becomes 2, made from pixels 0 to 3.
std::vector<uint8_t> Texture::halveLevel(const std::vector<uint8_t>& level, int& w, int& h, int channels) {
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  std::vector<uint8_t> next(static_cast<size_t>(nw) * nh * static_cast<size_t>(channels));
  for (int y = 0; y < nh; ++y) {
    const uint8_t* row0 = &level[static_cast<size_t>(std::min(y * 2, h - 1)) * w * channels];
    const uint8_t* row1 = &level[static_cast<size_t>(std::min(y * 2 + 1, h - 1)) * w * channels];
    uint8_t* out = &next[static_cast<size_t>(y) * nw * channels];
    for (int x = 0; x < nw; ++x) {
      const size_t x0 = static_cast<size_t>(std::min(x * 2, w - 1)) * channels;
      const size_t x1 = static_cast<size_t>(std::min(x * 2 + 1, w - 1)) * channels;
      // Adding 2 before the division rounds to nearest: 10, 11, 11, 11 sum to 43, and 45 / 4 gives
      // 11.
      for (int c = 0; c < channels; ++c)
        out[static_cast<size_t>(x) * channels + c] =
            static_cast<uint8_t>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
    }
  }
  // Set last, because the loop above still indexes with the old sizes.
  w = nw;
  h = nh;
  return next;
}

void Texture::buildMipLevels() {
  mipLevels.clear();
  const int channels = bytesPerPixel();
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * channels) return;
  int w = width, h = height;
  const std::vector<uint8_t>* level = &rgba;
  // The full-size image isn't stored as a level: 8x2 yields 4x1, 2x1 and 1x1.
  while (w > 1 || h > 1) {
    std::vector<uint8_t> next = halveLevel(*level, w, h, channels);
    mipLevels.push_back(std::move(next));
    // Taken afresh after each push_back, which may have moved the earlier levels.
    level = &mipLevels.back();
  }
  mipSource_ = rgba.data();
  mipVersion_ = version;
  mipWidth_ = width;
  mipHeight_ = height;
}

bool Texture::mipLevelsCurrent() const {
  // A copied texture owns another buffer, so the pointer test fails for it. A 1x1 image has no
  // levels and gives false.
  return !mipLevels.empty() && mipSource_ == rgba.data() && mipVersion_ == version && mipWidth_ == width &&
         mipHeight_ == height;
}

}  // namespace platform
