/*
 * Draws into an in-memory RGB buffer of three bytes a pixel, rows from the top, and writes it out
 * as PNG through stb_image_write. Rectangles, lines and glyphs end in blend, which does the
 * clipping and mixing, so callers may draw partly or wholly outside the picture. Later drawing
 * covers earlier drawing, as no layers are kept. Text needs a successful loadFont first; without a
 * font the text calls draw nothing and return 0.
 */
#include "PlotCanvas.hpp"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace plot {

// Defined here so that the header needs no stb_truetype. info keeps a pointer into the bytes of
// fontData_, which must stay in place for as long as the font is used.
struct PlotCanvas::FontState {
  stbtt_fontinfo info{};
};

PlotCanvas::PlotCanvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
  for (size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = background.r;
    pixels_[i + 1] = background.g;
    pixels_[i + 2] = background.b;
  }
}

bool PlotCanvas::loadFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto state = std::make_shared<FontState>();
  // The emptiness test must come first, since stb_truetype reads the header bytes without knowing
  // how many there are.
  if (fontData_.empty() || !stbtt_InitFont(&state->info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0)))
    return false;
  font_ = std::move(state);
  return true;
}

// Mixes c into one pixel by coverage a: 0 leaves it alone, 1 replaces it. Half-covering a 255
// channel with 40 gives 147.5, stored as 148. The bounds test comes before the index is formed, as
// a negative coordinate would turn into a huge size_t.
void PlotCanvas::blend(int x, int y, Rgb c, float a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0.0f) return;
  a = std::min(a, 1.0f);
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3];
  p[0] = static_cast<uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
  p[1] = static_cast<uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
  p[2] = static_cast<uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
}

// Corners may come in either order. A pixel touched in part is filled whole, so the edges are
// hard: x from 2.3 to 5.2 fills columns 2 to 5, while x from 2 to 5 fills 2 to 4.
void PlotCanvas::fillRect(float x0, float y0, float x1, float y1, Rgb c, float alpha) {
  int ix0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
  int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(x0, x1))) - 1);
  int iy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
  int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(y0, y1))) - 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) blend(x, y, c, alpha);
}

void PlotCanvas::line(float x0, float y0, float x1, float y1, Rgb c, float thickness) {
  const float half = thickness * 0.5f;
  // The box reaches a pixel beyond the half thickness so that the soft edge is not cut off.
  const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
  const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
  const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
  const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  for (int y = std::max(0, by0); y <= std::min(height_ - 1, by1); ++y) {
    for (int x = std::max(0, bx0); x <= std::min(width_ - 1, bx1); ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // t is the point of the segment nearest the pixel centre, 0 at the start and 1 at the end.
      // Clamping it rounds the ends, and a segment of no length becomes a dot instead of dividing
      // by zero.
      float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
      t = std::clamp(t, 0.0f, 1.0f);
      const float ex = x0 + dx * t - px, ey = y0 + dy * t - py;
      const float d = std::sqrt(ex * ex + ey * ey);
      // Coverage falls from 1 to 0 over one pixel around the edge. With thickness 2 it is full up
      // to a distance of 0.5, half at 1 and gone at 1.5.
      const float cover = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
      if (cover > 0) blend(x, y, c, cover);
    }
  }
}

// Turns UTF-8 into code points by the lead byte: C3 A9 becomes E9. Continuation bytes are masked
// but not checked, and a byte below 0xC0 stands for itself. Each pass consumes at least one byte,
// so the loop ends on malformed text too.
std::vector<uint32_t> PlotCanvas::decode(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp = b;
    size_t n = 1;
    if (b >= 0xF0 && i + 3 < s.size()) {
      cp = ((b & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      n = 4;
    } else if (b >= 0xE0 && i + 2 < s.size()) {
      cp = ((b & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      n = 3;
    } else if (b >= 0xC0 && i + 1 < s.size()) {
      cp = ((b & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      n = 2;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

float PlotCanvas::textWidth(std::string_view utf8, float pixelHeight) const {
  if (!font_) return 0;
  const float scale = stbtt_ScaleForPixelHeight(&font_->info, pixelHeight);
  float w = 0;
  for (uint32_t cp : decode(utf8)) {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&font_->info, static_cast<int>(cp), &advance, &lsb);
    w += static_cast<float>(advance) * scale;
  }
  return w;
}

float PlotCanvas::text(float x, float y, std::string_view utf8, float pixelHeight, Rgb c, float align) {
  if (!font_) return 0;
  const float w = textWidth(utf8, pixelHeight);
  // With x 200, a width of 80 and align 0.5 the pen starts at 160.
  float pen = x - w * align;
  const float scale = stbtt_ScaleForPixelHeight(&font_->info, pixelHeight);
  for (uint32_t cp : decode(utf8)) {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&font_->info, static_cast<int>(cp), &advance, &lsb);
    int gw = 0, gh = 0, xoff = 0, yoff = 0;
    // The pen's fraction goes into the glyph's rasterising and its whole part into ox, which keeps
    // the letter spacing even. The baseline is rounded to a whole row instead.
    const float shift = pen - std::floor(pen);
    unsigned char* bmp = stbtt_GetCodepointBitmapSubpixel(&font_->info, scale, scale, shift, 0.0f,
                                                          static_cast<int>(cp), &gw, &gh, &xoff, &yoff);
    // A glyph without an outline, such as a space, has no bitmap but still moves the pen.
    if (bmp) {
      const int ox = static_cast<int>(std::floor(pen)) + xoff;
      const int oy = static_cast<int>(std::lround(y)) + yoff;
      for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) blend(ox + i, oy + j, c, bmp[j * gw + i] / 255.0f);
      stbtt_FreeBitmap(bmp, nullptr);
    }
    pen += static_cast<float>(advance) * scale;
  }
  return w;
}

bool PlotCanvas::savePng(const std::string& path) const {
  return stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
}

std::string PlotCanvas::encodePng() const {
  std::string out;
  // The callback appends what it is handed to the string passed as ctx; out stays empty if
  // encoding fails.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); },
      &out, width_, height_, 3, pixels_.data(), width_ * 3);
  return out;
}

}  // namespace plot
