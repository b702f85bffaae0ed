// The ghost of the best lap, kept in the data folder: any file is either refused or gives a lap
// whose poses are finite with unit rotations, and which is written and read back as a lap of as
// many steps.
#include <cmath>
#include <fstream>
#include <string>

#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "track/GhostLap.hpp"

EMPINA_FUZZ_TARGET(ghost_lap) {
  const fuzz::QuietLog quiet;
  const std::filesystem::path file = fuzz::scratchDir() / "lap.fantasma";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::optional<GhostLap> lap = GhostLap::load(file);
  if (!lap) return 0;
  FUZZ_EXPECT(!lap->frames.empty(), "a lap of no steps");
  FUZZ_EXPECT(std::isfinite(lap->stepSeconds) && lap->stepSeconds > 0 && std::isfinite(lap->lapSeconds),
              "step and lap times");
  for (const GhostLap::Frame& f : lap->frames)
    for (const GhostLap::Pose& p : f) {
      FUZZ_EXPECT(p.position.isFinite(), "a position that is not finite");
      const platform::Quat& q = p.rotation;
      FUZZ_EXPECT(std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1) < 1e-3f, "a rotation of unit length");
    }
  const std::filesystem::path again = fuzz::scratchDir() / "again.fantasma";
  FUZZ_EXPECT(lap->save(again), "a lap that was read is written");
  const std::optional<GhostLap> back = GhostLap::load(again);
  FUZZ_EXPECT(back && back->frames.size() == lap->frames.size(), "a written lap reads back");
  return 0;
}
