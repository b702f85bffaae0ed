/*
 * Paints one PNG in memory for each entry of the games list: a vertical gradient, a dashed road, a
 * bike in silhouette and, when a font loads, two lines of text. Positions and sizes are fractions
 * of the picture's width and height, so the drawing scales with them. A parse error, a missing key
 * or a bad size throws, and the single catch turns that into the error text.
 */
#include "PromoPictures.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "PlotCanvas.hpp"

namespace promo {

namespace {
plot::Rgb rgb(const nlohmann::json& a) {
  return {static_cast<uint8_t>(a.at(0).get<int>()), static_cast<uint8_t>(a.at(1).get<int>()),
          static_cast<uint8_t>(a.at(2).get<int>())};
}
// b - a is worked out as int, so it may be negative: mix(200, 100, 0.25) is 175.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(a + (b - a) * t); }
}  // namespace

std::map<std::string, std::string> drawPictures(const std::string& dir, const std::string& fontFile,
                                                std::string& error) {
  std::map<std::string, std::string> out;
  std::ifstream in(dir + "/jogos.json");
  if (!in) {
    error = dir + "/jogos.json cannot be read";
    return out;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    const int w = doc.at("width").get<int>(), h = doc.at("height").get<int>();
    // The game refuses pictures of more than 1024 pixels a side.
    if (w < 16 || h < 16 || w > 1024 || h > 1024) throw std::runtime_error("width and height must lie in 16..1024");
    int i = 0;
    for (const auto& game : doc.at("games")) {
      const plot::Rgb top = rgb(game.at("top")), bottom = rgb(game.at("bottom"));
      plot::PlotCanvas c(w, h, top);
      for (int y = 0; y < h; ++y) {
        // t is 0 on the first row and 1 on the last; the minimum height of 16 keeps the divisor
        // above zero.
        const float t = float(y) / float(h - 1);
        c.fillRect(0, float(y), float(w), float(y + 1), {mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t)});
      }
      // A road and a rider's wheels in silhouette, so each picture reads as a bike game.
      const float ground = h * 0.78f;
      c.fillRect(0, ground, float(w), float(h), {25, 25, 30}, 0.8f);
      for (int k = 0; k < 8; ++k) c.fillRect(w * (k / 8.0f + 0.02f), ground + h * 0.1f, w * (k / 8.0f + 0.08f), ground + h * 0.12f, {240, 240, 240}, 0.8f);
      const float cx = w * 0.72f, r = h * 0.11f;
      // Short chords 0.05 radians apart close each wheel's circle. The right wheel's centre is r
      // above the road and touches it; the left one's is 1.9 r above, so that wheel is in the air.
      for (float a = 0; a < 6.283f; a += 0.05f) {
        c.line(cx - r * 1.6f + std::cos(a) * r, ground - r * 1.9f + std::sin(a) * r, cx - r * 1.6f + std::cos(a + 0.05f) * r,
               ground - r * 1.9f + std::sin(a + 0.05f) * r, {15, 15, 15}, r * 0.25f);
        c.line(cx + r * 0.8f + std::cos(a) * r, ground - r + std::sin(a) * r, cx + r * 0.8f + std::cos(a + 0.05f) * r,
               ground - r + std::sin(a + 0.05f) * r, {15, 15, 15}, r * 0.25f);
      }
      c.line(cx - r * 1.6f, ground - r * 1.9f, cx + r * 0.8f, ground - r, {15, 15, 15}, r * 0.3f);
      c.line(cx - r * 0.2f, ground - r * 1.6f, cx - r * 0.4f, ground - r * 3.0f, {15, 15, 15}, r * 0.35f);
      // The title and subtitle are read only here, so an entry without them is an error only when
      // a font has loaded.
      if (!fontFile.empty() && c.loadFont(fontFile)) {
        c.text(w * 0.06f, h * 0.28f, game.at("title").get<std::string>(), h * 0.16f, {255, 255, 255});
        c.text(w * 0.06f, h * 0.42f, game.at("subtitle").get<std::string>(), h * 0.075f, {255, 240, 210});
      }
      out["jogo" + std::to_string(i++) + ".png"] = c.encodePng();
    }
  } catch (const std::exception& e) {
    error = dir + "/jogos.json: " + e.what();
    // One bad entry also discards the pictures drawn before it: the caller gets the whole set or
    // none.
    out.clear();
  }
  return out;
}

}  // namespace promo
