#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// An RGB picture drawn with anti-aliased lines and DejaVu Sans text, saved as PNG.
class PlotCanvas {
 public:
  PlotCanvas(int width, int height, Rgb background);

  // False when the font file cannot be read or parsed; text is then skipped.
  bool loadFont(const std::string& path);

  void fillRect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1.0f);
  // A segment of the given thickness in pixels, with soft edges.
  void line(float x0, float y0, float x1, float y1, Rgb c, float thickness = 1.5f);
  // Text whose baseline starts at (x, y); align 0 left, 0.5 centred, 1 right. Returns the width.
  float text(float x, float y, std::string_view utf8, float pixelHeight, Rgb c, float align = 0.0f);
  float textWidth(std::string_view utf8, float pixelHeight) const;

  bool savePng(const std::string& path) const;
  // The picture as the bytes of a PNG file.
  std::string encodePng() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void blend(int x, int y, Rgb c, float a);
  static std::vector<uint32_t> decode(std::string_view utf8);

  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::vector<unsigned char> fontData_;
  struct FontState;
  std::shared_ptr<FontState> font_;
};

}  // namespace plot
