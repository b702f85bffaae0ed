/*
 * Loads a TrueType font, bakes its glyphs on demand into one distance-field atlas and lays out
 * UTF-8 text with them. Text is decoded to code points, each is looked up or baked by glyph(), and
 * layout() places the results in pixels. Metrics and glyph boxes are kept in em units, so one
 * baked glyph serves any text size. The pen position, the atlas pixels and the glyph map belong
 * together: emptying the atlas without the map would leave glyphs pointing at the wrong texels.
 */
#include "platform/render/Font.hpp"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
constexpr int kAtlasSize = 512;
constexpr char kDefaultFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

// Decodes strictly but never fails: a bad sequence yields U+FFFD and decoding resumes one byte
// later, so text after it survives. Bytes C0 80, an overlong zero, give two U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s, bool* malformed) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  bool bad = false;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      bad = true;
      ++i;
      continue;
    }
    // The lead byte gives the top bits and each continuation byte adds six: E2 82 AC goes 0x2,
    // 0x82, 0x20AC, the euro sign.
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      bad = true;
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  if (malformed) *malformed = bad;
  return out;
}

std::shared_ptr<Font> Font::defaultFont() {
  static std::mutex mutex;
  static std::shared_ptr<Font> font;
  static bool tried = false;
  std::lock_guard lock(mutex);
  if (!tried) {
    // Set before loading, so a failed load is not retried and later calls return null as well.
    tried = true;
    const char* env = std::getenv("EMPINA_FONT");
    font = load(env && *env ? env : kDefaultFontPath);
  }
  return font;
}

std::shared_ptr<Font> Font::load(const std::string& path) {
  std::shared_ptr<Font> f(new Font());
  // Mapped rather than read: only the tables and glyphs used are ever paged in.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
    void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      f->mapped_ = p;
      f->size_ = static_cast<size_t>(st.st_size);
      f->bytes_ = static_cast<const unsigned char*>(p);
    }
  }
  // The mapping stays valid after the descriptor is closed.
  if (fd >= 0) ::close(fd);
  if (!f->bytes_) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      log::error("Font: cannot read font file {}", path);
      return nullptr;
    }
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->bytes_ = f->data_.data();
    f->size_ = f->data_.size();
  }
  auto* info = new stbtt_fontinfo();
  // Stored before the checks below, so that the destructor frees it when loading fails.
  // stb_truetype keeps pointers into the font bytes, which therefore have to live as long as the
  // Font.
  f->info_ = info;
  int offset = f->size_ > 0 ? stbtt_GetFontOffsetForIndex(f->bytes_, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(info, f->bytes_, offset)) {
    log::error("Font: {} is not a TrueType font", path);
    return nullptr;
  }
  f->scale_ = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(kBaseEm));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
  // Turns font units into ems: in a font with 2048 units per em, 1024 becomes 0.5. The descent is
  // negative in the file and is stored as a positive distance below the baseline.
  float toEm = f->scale_ / static_cast<float>(kBaseEm);
  f->ascent_ = static_cast<float>(asc) * toEm;
  f->descent_ = static_cast<float>(-desc) * toEm;
  f->lineGap_ = static_cast<float>(gap) * toEm;
  f->atlas_ = Texture::create(kAtlasSize, kAtlasSize, Texture::Format::Alpha8);
  f->atlas_->filterLinear = true;
  f->clearAtlas();
  return f;
}

Font::~Font() {
  delete static_cast<stbtt_fontinfo*>(info_);
  if (mapped_) ::munmap(mapped_, size_);
}

// Renders one glyph at kBaseEm, packs it into the atlas in rows from left to right and returns its
// texture and em coordinates. The caller stores the result in the map.
Font::Glyph Font::bake(char32_t cp) {
  auto* info = static_cast<stbtt_fontinfo*>(info_);
  Glyph g;
  int glyphIndex = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
  // U+FFFD is exempt so that this lookup can't call itself forever; if the font lacks it too,
  // glyph 0 is drawn.
  if (glyphIndex == 0 && cp != U'?' && cp != 0xFFFD) {
    // Not in the font: show the replacement character's glyph instead.
    return glyph(0xFFFD);
  }
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info, glyphIndex, &adv, &lsb);
  const float toEm = scale_ / static_cast<float>(kBaseEm);
  g.advance = static_cast<float>(adv) * toEm;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // Texels hold the distance to the outline, with 128 on the edge itself. The padding leaves room
  // for the falloff outside it.
  unsigned char* sdf = stbtt_GetGlyphSDF(info, scale_, glyphIndex, kPadding, 128, kDistanceScale, &w, &h, &xoff, &yoff);
  // A glyph without an outline, such as a space, takes no atlas room and keeps just its advance.
  if (!sdf || w <= 0 || h <= 0) {
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return g;
  }
  if (penX_ + w + 1 > kAtlasSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    // A new row that still overlaps the white block's height has to start to the right of it.
    if (penY_ <= kWhiteBlock) penX_ = kWhiteBlock + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kAtlasSize) {
    log::warn("Font: glyph atlas full; starting it again");
    // The cached coordinates refer to pixels about to be erased, so the glyphs are forgotten and
    // baked again when next asked for.
    glyphs_.clear();
    clearAtlas();
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      atlas_->rgba[static_cast<size_t>(penY_ + y) * kAtlasSize + static_cast<size_t>(penX_ + x)] = sdf[y * w + x];
  stbtt_FreeSDF(sdf, nullptr);
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  g.u0 = static_cast<float>(penX_) * inv;
  g.v0 = static_cast<float>(penY_) * inv;
  g.u1 = static_cast<float>(penX_ + w) * inv;
  g.v1 = static_cast<float>(penY_ + h) * inv;
  const float em = 1.0f / static_cast<float>(kBaseEm);
  // Offsets run from the pen position on the baseline with y downwards, so y0 is negative for a
  // glyph that rises above it.
  g.x0 = static_cast<float>(xoff) * em;
  g.y0 = static_cast<float>(yoff) * em;
  g.x1 = static_cast<float>(xoff + w) * em;
  g.y1 = static_cast<float>(yoff + h) * em;
  g.visible = true;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  // The version goes up whenever atlas pixels change, here and in clearAtlas().
  ++atlas_->version;
  return g;
}

// Erases the pixels, redraws the white block in the corner and puts the pen beside it. It leaves
// the glyph map alone, which the caller has to clear.
void Font::clearAtlas() {
  std::vector<uint8_t>& px = atlas_->rgba;
  std::fill(px.begin(), px.end(), uint8_t{0});
  for (int y = 0; y < kWhiteBlock; ++y)
    for (int x = 0; x < kWhiteBlock; ++x) px[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)] = 255;
  penX_ = kWhiteBlock + 1;
  penY_ = 1;
  rowHeight_ = 0;
  ++atlas_->version;
}

Vec2 Font::whiteUv() const {
  // The middle of the white block, where linear filtering mixes in no texel from outside it.
  const float c = static_cast<float>(kWhiteBlock) * 0.5f / static_cast<float>(kAtlasSize);
  return {c, c};
}

const Font::Glyph& Font::glyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g = bake(cp);
  // The map is indexed afresh after baking, because bake() may have added U+FFFD or cleared the
  // map. Such a clearing also ends references returned earlier.
  return glyphs_[cp] = g;
}

void Font::prebake(std::u32string_view codepoints) {
  for (char32_t cp : codepoints) glyph(cp);
}

float Font::kerning(char32_t a, char32_t b) const {
  auto* info = static_cast<stbtt_fontinfo*>(info_);
  return static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b))) * scale_ /
         static_cast<float>(kBaseEm);
}

// Places the text from (0, 0) with y downwards and no wrapping; only a newline starts a new line.
// Spaces move the pen but give no entry in the result.
std::vector<Font::PlacedGlyph> Font::layout(std::string_view utf8, float pixelSize, Vec2* blockSize,
                                            std::vector<float>* lineWidths, std::vector<int>* lineOfGlyph) {
  bool malformed = false;
  std::vector<char32_t> cps = decodeUtf8(utf8, &malformed);
  if (malformed) {
    static int reported = 0;
    if (reported++ < 5) log::warn("Font: text has malformed UTF-8; bad bytes are shown as U+FFFD");
  }
  std::vector<PlacedGlyph> out;
  std::vector<float> widths;
  float px = std::max(pixelSize, 0.0f);
  float penX = 0;
  int line = 0;
  char32_t prev = 0;
  const float lineStep = lineHeight() * px;
  for (char32_t cp : cps) {
    if (cp == U'\n') {
      widths.push_back(penX);
      penX = 0;
      ++line;
      // Resetting this prevents kerning between the last character of one line and the first of
      // the next.
      prev = 0;
      continue;
    }
    if (cp == U'\r') continue;
    if (cp == U'\t') cp = U' ';
    if (prev) penX += kerning(prev, cp) * px;
    const Glyph& g = glyph(cp);
    if (g.visible) {
      // With ascent 0.9, line height 1.2 and size 20, the baselines are at 18 and 42 pixels.
      float baseline = static_cast<float>(line) * lineStep + ascent_ * px;
      // The glyph is copied, since the reference may not outlast the next lookup.
      out.push_back({Rect{penX + g.x0 * px, baseline + g.y0 * px, (g.x1 - g.x0) * px, (g.y1 - g.y0) * px}, g});
      if (lineOfGlyph) lineOfGlyph->push_back(line);
    }
    penX += g.advance * px;
    prev = cp;
  }
  // The last line has no newline to close it. Empty text therefore counts as one line of width 0
  // and full line height.
  widths.push_back(penX);
  if (blockSize) {
    float w = 0;
    for (float lw : widths) w = std::max(w, lw);
    *blockSize = {w, static_cast<float>(widths.size()) * lineStep};
  }
  // Moved out last, because the block size above still needs the widths.
  if (lineWidths) *lineWidths = std::move(widths);
  return out;
}

Vec2 Font::measure(std::string_view utf8, float pixelSize) {
  Vec2 size;
  layout(utf8, pixelSize, &size);
  return size;
}

}  // namespace platform
