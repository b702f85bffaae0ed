#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// An RGBA8 image made by code. The renderer uploads it when first drawn and again whenever
// `version` changes; the pixels stay on the CPU side for the UI's hit tests and for tests.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
  uint32_t version = 0;
  bool filterLinear = true;
  bool repeat = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
