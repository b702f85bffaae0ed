/*
 * Converts colours to and from HTML notation. Parsing takes one of two paths, a case-insensitive
 * name lookup or a run of hexadecimal digits, and both end in a packed 0xRRGGBBAA integer that
 * fromRgba splits into floats. The output is assigned only once the whole text has proved valid.
 */
#include "platform/ui/HtmlColor.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

int toByte(float channel) {
  // nearbyint rounds halves to even under the default rounding mode.
  const float v = std::nearbyint(channel * 255.0f);
  // Comparisons with NaN are false, hence the negated test; converting NaN to int would be
  // undefined.
  if (!(v >= 0.0f)) return 0;  // NaN too
  return static_cast<int>(std::min(v, 255.0f));
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Named {
  const char* name;
  uint32_t rgba;
};
constexpr std::array<Named, 22> kNames{{
    {"red", 0xFF0000FF},     {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},      {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},   {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF}, {"white", 0xFFFFFFFF},   {"silver", 0xC0C0C0FF},    {"grey", 0x808080FF},
    {"gray", 0x808080FF},    {"black", 0x000000FF},   {"orange", 0xFFA500FF},    {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},  {"green", 0x008000FF},   {"olive", 0x808000FF},     {"navy", 0x000080FF},
    {"teal", 0x008080FF},    {"magenta", 0xFF00FFFF},
}};

Color fromRgba(uint32_t v) {
  return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

}  // namespace

std::string toHtmlRgba(const Color& c) {
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

bool parseHtmlColor(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so each char goes in as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    for (const Named& n : kNames)
      if (lower == n.name) {
        out = fromRgba(n.rgba);
        return true;
      }
    return false;
  }
  const std::string_view hex = text.substr(1);
  const size_t n = hex.size();
  // With at most eight digits, the value built below fits its 32 bits.
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  uint32_t v = 0;
  for (char ch : hex) {
    const int d = hexDigit(ch);
    if (d < 0) return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  if (n <= 4) {
    // Short forms double each digit: #F80 is #FF8800.
    uint32_t wide = 0;
    // Takes the digits from the left; times 17 repeats a digit, as 8 * 17 = 136 = 0x88. F80
    // becomes 0xFF, 0x88, 0x00 in turn.
    for (size_t i = 0; i < n; ++i) {
      const uint32_t d = (v >> (4 * (n - 1 - i))) & 0xF;
      wide = (wide << 8) | (d * 17);
    }
    v = wide;
  }
  // Without alpha digits the value is only 24 bits wide, so it moves up a byte and gets full
  // alpha: 0xFF8800 becomes 0xFF8800FF.
  if (n == 3 || n == 6) v = (v << 8) | 0xFF;
  out = fromRgba(v);
  return true;
}

}  // namespace platform
