#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/render/Texture.hpp"

namespace platform {

// Decodes UTF-8 into code points; malformed bytes become U+FFFD (and set `malformed`).
std::vector<char32_t> decodeUtf8(std::string_view utf8, bool* malformed = nullptr);

// A TrueType font rasterised on demand into a signed-distance-field atlas, so that one atlas
// serves every size on screen and in the world. Glyph metrics are in em units (1 = the em).
class Font {
 public:
  // The atlas (Alpha8: drawn as white with that alpha) stores the distance to the outline:
  // 0.5 on the edge, rising inside; one atlas pixel of distance is kDistanceScale / 255 of alpha.
  static constexpr int kBaseEm = 32;            // pixels per em the atlas is drawn at
  static constexpr int kPadding = 4;            // pixels of field around each glyph
  static constexpr float kDistanceScale = 28.0f;

  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, em units, y downwards
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
    float advance = 0;                     // em units
    bool visible = false;                  // false for spaces
  };

  struct PlacedGlyph {
    Rect quad;  // pixels, relative to the layout's top-left
    Glyph glyph;
  };

  // DejaVu Sans from the system (or EMPINA_FONT); null, with an error line naming the file,
  // when it cannot be read. Shared process-wide.
  static std::shared_ptr<Font> defaultFont();
  static std::shared_ptr<Font> load(const std::string& path);

  const Glyph& glyph(char32_t codepoint);
  // Draws these glyphs into the atlas now rather than when text first needs them (a launch
  // does it on a second thread while the window is made; nothing else may use the font then).
  void prebake(std::u32string_view codepoints);
  float kerning(char32_t a, char32_t b) const;
  float ascent() const { return ascent_; }    // em units above the baseline
  float descent() const { return descent_; }  // em units below (positive)
  float lineHeight() const { return ascent_ + descent_ + lineGap_; }

  // Lays out text (lines split at '\n') at pixelSize pixels per em; returns each visible
  // glyph's quad, and the size of the whole block.
  std::vector<PlacedGlyph> layout(std::string_view utf8, float pixelSize, Vec2* blockSize = nullptr,
                                  std::vector<float>* lineWidths = nullptr, std::vector<int>* lineOfGlyph = nullptr);
  Vec2 measure(std::string_view utf8, float pixelSize);

  const TexturePtr& atlas() const { return atlas_; }
  // Atlas coordinates of an opaque white texel: plain shapes drawn with the atlas bound batch
  // together with text.
  Vec2 whiteUv() const;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

 private:
  Font() = default;
  Glyph bake(char32_t codepoint);
  // Transparent but for the white block.
  void clearAtlas();
  std::vector<uint8_t> data_;  // the file read in, where it could not be mapped
  void* mapped_ = nullptr;
  const unsigned char* bytes_ = nullptr;
  size_t size_ = 0;
  void* info_ = nullptr;  // stbtt_fontinfo
  float scale_ = 1;       // font units to atlas pixels
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0;
  TexturePtr atlas_;
  int penX_ = kWhiteBlock + 1, penY_ = 1, rowHeight_ = 0;
  static constexpr int kWhiteBlock = 4;  // pixels at the atlas's top-left kept opaque white
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace platform
