// Bike tuning files: any file, extending the real base file or not, is either read into a
// tuning whose numbers are all finite or refused; no exception, crash or hang.
#include <cmath>
#include <fstream>
#include <string>

#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "content/BikeTuning.hpp"

namespace {
// The folder holds the game's real base and street files, so that a mutated file can extend
// them and reach every field.
std::string bikeFile() {
  static const std::string path = [] {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::scratchDir() / "bikes";
    fs::create_directories(dir);
    for (const char* name : {"base.json", "street.json"})
      fs::copy_file(fs::path(EMPINA_ASSETS_DIR) / "bikes" / name, dir / name, fs::copy_options::overwrite_existing);
    return (dir / "fuzzed.json").string();
  }();
  return path;
}

void expectFinite(float v, const char* what) { FUZZ_EXPECT(std::isfinite(v), what); }
}  // namespace

EMPINA_FUZZ_TARGET(bike_tuning) {
  const fuzz::QuietLog quiet;
  const std::string path = bikeFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::optional<content::BikeTuning> t;
  try {
    t = content::loadBikeTuning(path);
  } catch (const fuzz::Broken&) {
    throw;
  } catch (const std::exception& e) {
    fuzz::broken(std::string("loadBikeTuning let an exception out: ") + e.what());
  } catch (...) {
    fuzz::broken("loadBikeTuning let an exception out");
  }
  if (!t) return 0;
  expectFinite(t->chassis.mass, "chassis.mass");
  FUZZ_EXPECT(t->chassis.mass > 0 && t->wheels.mass > 0, "masses are positive");
  FUZZ_EXPECT(t->wheels.radius >= 0.05f && t->wheels.radius <= 2.0f, "wheel radius in range");
  for (const auto& box : t->crashBoxes) {
    expectFinite(box.center.x + box.center.y + box.center.z, "crash box centre");
    expectFinite(box.size.x + box.size.y + box.size.z, "crash box size");
  }
  return 0;
}
