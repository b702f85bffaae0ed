/*
 * Replays a recorded lap by choosing a frame from the time since the restart and posing three mesh
 * objects with it. Setting a lap stops and hides the playback, so a restart must follow it before
 * anything shows. The progress list is indexed by step like the frames, which lets a distance be
 * turned into a time.
 */
#include "track/GhostBike.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

void GhostBike::setLap(GhostLap lap, std::vector<float> progress) {
  lap_ = std::move(lap);
  progress_ = std::move(progress);
  // Keep it rising, so a wobble backwards in the recording cannot confuse the lookup.
  for (size_t i = 1; i < progress_.size(); ++i) progress_[i] = std::max(progress_[i], progress_[i - 1]);
  start_ = -1;
  show(false);
}

void GhostBike::restart(double t) { start_ = t; }

// Finds the first step at or past the distance: with progress 0, 1, 3 and 0.02 s steps, 2 m gives
// step 2, so 0.04 s.
float GhostBike::timeAt(float progress) const {
  if (lap_.frames.empty() || progress_.empty()) return -1;
  auto it = std::lower_bound(progress_.begin(), progress_.end(), progress);
  if (it == progress_.end()) return lap_.lapSeconds;
  return static_cast<float>(it - progress_.begin()) * lap_.stepSeconds;
}

void GhostBike::onStart() { show(false); }

void GhostBike::show(bool on) {
  // visible_ begins as true, so the first hide really reaches the objects.
  if (on == visible_) return;
  visible_ = on;
  for (auto* g : {chassis.get(), frontWheel.get(), rearWheel.get()})
    if (g) g->setActive(on);
}

void GhostBike::onFixedUpdate() {
  if (lap_.frames.empty() || start_ < 0) return show(false);
  const double elapsed = time().fixedTime - start_;
  // Rounding absorbs small time errors: 0.0399 s at 0.02 s a step is step 2, where truncation
  // would give 1.
  const long i = std::lround(elapsed / lap_.stepSeconds);
  if (i < 0 || i >= static_cast<long>(lap_.frames.size())) return show(false);
  show(true);
  const GhostLap::Frame& f = lap_.frames[static_cast<size_t>(i)];
  platform::GameObject* parts[GhostLap::kBodies] = {chassis.get(), frontWheel.get(), rearWheel.get()};
  for (int b = 0; b < GhostLap::kBodies; ++b)
    if (parts[b]) parts[b]->transform().setPositionAndRotation(f[static_cast<size_t>(b)].position, f[static_cast<size_t>(b)].rotation);
}
