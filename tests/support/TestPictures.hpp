/*
 * Fills an RGBA buffer with one colour and has the PNG writer encode it into a string, without
 * touching the disk.
 */
#pragma once
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A PNG file of one colour, as bytes.
inline std::string pngPicture(int width, int height, std::array<uint8_t, 4> rgba) {
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4)
    for (size_t c = 0; c < 4; ++c) pixels[i + c] = rgba[c];
  std::string out;
  // The callback appends, so the picture stays whole however many pieces the writer hands over.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

}  // namespace test_support
