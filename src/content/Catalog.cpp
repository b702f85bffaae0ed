/*
 * Reads the garage list and the rider's cosmetics from JSON, accepting each file whole or not at
 * all. Both loaders work alike: load a TuningReader, read the entries by dotted names with an
 * index, then let refused() decide whether the result is returned or replaced by an empty one. The
 * game's own cosmetics are kept after the first read, whereas the garage is read again on each
 * call.
 */
#include "content/Catalog.hpp"

#include <string_view>

#include "content/TuningReader.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"

namespace content {

namespace {
// What the rider figure draws; any other style would be drawn as the last of its list.
constexpr std::string_view kHelmetStyles[] = {"integral", "aberto", "cross", "classico"};
constexpr std::string_view kBackpackStyles[] = {"escolar", "esportiva", "entregador"};

// Returns true when the file must be dropped. Call it once, after the last read: it looks for
// unknown fields first, so that these count among the faults it then logs.
bool refused(TuningReader& r, const std::string& path) {
  r.reportUnknownFields();
  if (r.ok()) return false;
  for (const auto& e : r.errors()) platform::log::error("{}", e);
  platform::log::error("{} refused: {} fault(s)", path, r.errors().size());
  return true;
}

// N is deduced from the array, so style lists of different lengths share this code. An unknown
// style is still returned, but the fault recorded with it makes refused() discard the whole
// result.
template <size_t N>
std::string style(TuningReader& r, const std::string& field, const std::string_view (&known)[N]) {
  std::string s = r.string(field);
  for (std::string_view k : known)
    if (s == k) return s;
  r.fail(field, "is not a known style");
  return s;
}
}  // namespace

std::vector<GarageBike> loadGarage() { return loadGarage(platform::assetPath("bikes/garagem.json")); }

std::vector<GarageBike> loadGarage(const std::string& path) {
  TuningReader r = TuningReader::load(path);
  std::vector<GarageBike> out;
  if (r.ok()) {
    const size_t n = r.listSize("bikes", 1);
    for (size_t i = 0; i < n; ++i) {
      const std::string f = "bikes." + std::to_string(i);
      out.push_back({r.string(f + ".file"), r.integer(f + ".price", 0, 1000000), r.integer(f + ".locked", 0, 1)});
    }
  }
  // One bad entry empties the entire garage, not just its own place in the list.
  if (refused(r, path)) return {};
  return out;
}

Cosmetics loadCosmetics(const std::string& path) {
  TuningReader r = TuningReader::load(path);
  Cosmetics c;
  if (r.ok()) {
    // The range 0 to 0 lets only a price of 0 through: the plain outfit cannot be given a cost.
    c.plain = {r.string("plain.name"), r.integer("plain.price", 0, 0), r.color("plain.jacket"), r.color("plain.pants"),
               r.color("plain.boots"), r.color("plain.gloves")};
    for (size_t i = 0, n = r.listSize("skins", 1); i < n; ++i) {
      const std::string f = "skins." + std::to_string(i);
      c.skins.push_back({r.string(f + ".name"), r.integer(f + ".price", 0, 1000000), r.color(f + ".jacket"),
                         r.color(f + ".pants"), r.color(f + ".boots"), r.color(f + ".gloves")});
    }
    for (size_t i = 0, n = r.listSize("helmets", 1); i < n; ++i) {
      const std::string f = "helmets." + std::to_string(i);
      c.helmets.push_back(
          {r.string(f + ".name"), style(r, f + ".style", kHelmetStyles), r.color(f + ".shell"), r.color(f + ".trim")});
    }
    for (size_t i = 0, n = r.listSize("backpacks", 1); i < n; ++i) {
      const std::string f = "backpacks." + std::to_string(i);
      c.backpacks.push_back({r.string(f + ".name"), style(r, f + ".style", kBackpackStyles), r.color(f + ".color")});
    }
  }
  if (refused(r, path)) return Cosmetics{};
  return c;
}

// The static is filled on the first call and kept until the program ends, so later edits to the
// file have no effect and a refused file stays empty for the whole run.
const Cosmetics& cosmetics() {
  static const Cosmetics all = loadCosmetics(platform::assetPath("cosmetics/cosmetics.json"));
  return all;
}

}  // namespace content
