#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"

// A recorded lap: the poses of the chassis and both wheels at every physics step, kept in the
// data folder in a compact binary form (positions in centimetres and rotations in 16-bit
// fixed point: 42 bytes a step, about 125 KB for a minute's lap).
struct GhostLap {
  static constexpr int kBodies = 3;  // chassis, front wheel, rear wheel
  struct Pose {
    platform::Vec3 position;
    platform::Quat rotation;
  };
  using Frame = std::array<Pose, kBodies>;

  float stepSeconds = 0.02f;
  float lapSeconds = 0;
  std::vector<Frame> frames;

  // Writes atomically (a temporary file renamed over the old one); false with a log line when
  // the folder cannot be written.
  bool save(const std::filesystem::path& file) const;
  // Empty, with a log line naming the fault, for a missing, truncated or foreign file.
  static std::optional<GhostLap> load(const std::filesystem::path& file);
};
