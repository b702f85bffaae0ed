// Content files besides the bike tunings: the first byte says whether the rest is the garage
// list (bikes/garagem.json) or what the rider wears (cosmetics/cosmetics.json). Any file is
// either refused as a whole (an empty list) or gives entries within their ranges, every colour
// in 0..1 and every style one the figure can draw.
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "content/Catalog.hpp"

namespace {
bool unit(const platform::Color& c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (!std::isfinite(v) || v < 0 || v > 1) return false;
  return true;
}

bool knownStyle(std::string_view s, std::initializer_list<std::string_view> styles) {
  for (std::string_view k : styles)
    if (s == k) return true;
  return false;
}

void checkSkin(const content::RiderSkin& s) {
  FUZZ_EXPECT(s.price >= 0 && s.price <= 1000000, "skin price " + std::to_string(s.price));
  FUZZ_EXPECT(unit(s.jacket) && unit(s.pants) && unit(s.boots) && unit(s.gloves), "skin colours in 0..1");
}
}  // namespace

EMPINA_FUZZ_TARGET(content) {
  const fuzz::QuietLog quiet;
  if (size == 0) return 0;
  const std::string path = (fuzz::scratchDir() / "content.json").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  try {
    if (data[0] % 2 == 0) {
      for (const content::GarageBike& b : content::loadGarage(path)) {
        FUZZ_EXPECT(b.price >= 0 && b.price <= 1000000, "bike price " + std::to_string(b.price));
        FUZZ_EXPECT(b.locked == 0 || b.locked == 1, "locked is 0 or 1");
      }
    } else {
      const content::Cosmetics c = content::loadCosmetics(path);
      FUZZ_EXPECT(c.plain.price == 0, "the plain outfit is free");
      checkSkin(c.plain);
      for (const auto& s : c.skins) checkSkin(s);
      for (const auto& h : c.helmets) {
        FUZZ_EXPECT(knownStyle(h.style, {"integral", "aberto", "cross", "classico"}), "helmet style " + h.style);
        FUZZ_EXPECT(unit(h.shell) && unit(h.trim), "helmet colours in 0..1");
      }
      for (const auto& p : c.backpacks) {
        FUZZ_EXPECT(knownStyle(p.style, {"escolar", "esportiva", "entregador"}), "backpack style " + p.style);
        FUZZ_EXPECT(unit(p.color), "backpack colour in 0..1");
      }
    }
  } catch (const fuzz::Broken&) {
    throw;
  } catch (const std::exception& e) {
    fuzz::broken(std::string("a content file let an exception out: ") + e.what());
  } catch (...) {
    fuzz::broken("a content file let an exception out");
  }
  return 0;
}
