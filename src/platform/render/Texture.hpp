#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.hpp"

namespace platform {

struct Texture;
using TexturePtr = std::shared_ptr<Texture>;

// An image made by code. The renderer uploads it when first drawn and again whenever
// `version` changes; the pixels stay on the CPU side for the UI's hit tests and for tests,
// unless `gpuOnly` is set.
struct Texture {
  // Rgba8: four bytes a pixel. Alpha8: one, read and drawn as white with that alpha (the
  // font's glyph atlas): a quarter of the memory, here and in the GL.
  enum class Format { Rgba8, Alpha8 };

  int width = 0;
  int height = 0;
  Format format = Format::Rgba8;
  std::vector<uint8_t> rgba;  // width * height * bytesPerPixel() bytes, rows from the top
  uint32_t version = 0;
  bool filterLinear = true;
  bool repeat = false;
  bool mipmaps = false;  // trilinear minification (ground textures seen at grazing angles)
  // The renderer drops `rgba` once it has made the GL copy from a TexturePtr, and keeps that
  // copy while the texture lives: for textures nobody reads back or edits once drawn (the
  // generated world textures). A renderer that meets one after another dropped its pixels draws
  // it white, with a log line.
  bool gpuOnly = false;
  // Levels 1.. of the box-filtered mip chain, made ahead from `rgba` (the generated textures
  // make theirs where they are generated, off the main thread), so that the upload only copies
  // them. Used only while made from these very pixels: a copy, an edit that bumps `version`
  // or a resize makes the renderer filter the chain afresh.
  std::vector<std::vector<uint8_t>> mipLevels;

  // Fills `mipLevels` from the current pixels.
  void buildMipLevels();
  bool mipLevelsCurrent() const;
  // The next mip level of a `w` x `h` image of `channels` bytes a pixel: each pixel the
  // rounded mean of its 2x2 block (edge pixels repeated on odd sizes); `w` and `h` are halved.
  static std::vector<uint8_t> halveLevel(const std::vector<uint8_t>& level, int& w, int& h, int channels);

  // A blank (transparent black) image; sizes are clamped to 1..4096 with a log line.
  static TexturePtr create(int width, int height, Format format = Format::Rgba8);
  int bytesPerPixel() const { return format == Format::Alpha8 ? 1 : 4; }
  Color pixel(int x, int y) const;  // clamped to the edges
  void setPixel(int x, int y, const Color& c);
  void fill(const Color& c);

  // Generated textures for the world. They are made on first request and shared while anyone
  // holds them (the same arguments give the same texture): copy one before editing it, and
  // before drawing it (they are gpuOnly). All of them tile (repeat = true, mipmaps = true).
  // `size` is pixels per side, 4..2048.
  static TexturePtr checker(int size, int cells, const Color& a, const Color& b);
  // Smooth value noise between a and b; `scale` is features per tile side.
  static TexturePtr noise(int size, float scale, const Color& a, const Color& b, uint32_t seed = 1);
  // Dark grainy asphalt, one tile across a road: `lanes` lanes with dashed white lines
  // between them and solid edge lines (0 lanes: plain asphalt).
  static TexturePtr asphalt(int size, int lanes, uint32_t seed = 1);
  // Grass with blade speckles and patches.
  static TexturePtr grass(int size, uint32_t seed = 1);
  // Light concrete slabs (pavements), `slabs` per side.
  static TexturePtr concrete(int size, int slabs, uint32_t seed = 1);
  // Packed dirt with pebbles (tracks).
  static TexturePtr dirt(int size, uint32_t seed = 1);

 private:
  const uint8_t* mipSource_ = nullptr;
  uint32_t mipVersion_ = 0;
  int mipWidth_ = 0, mipHeight_ = 0;
};

}  // namespace platform
