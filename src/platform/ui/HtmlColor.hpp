#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color.hpp"

namespace platform {

// "#RRGGBBAA" in upper-case hexadecimal: each channel times 255, rounded to the nearest
// integer (halves to the even neighbour) and clamped to 0..255.
std::string toHtmlRgba(const Color& c);

// Reads an HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (alpha 1 when not given) or
// one of the common names ("red", "cyan", "grey"...). False, with `out` unchanged, otherwise.
bool parseHtmlColor(std::string_view text, Color& out);

// Squared distance of two colours as RGBA vectors.
inline float squaredDistance(const Color& a, const Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace platform
