#pragma once
#include <memory>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "track/GhostLap.hpp"

// Plays the best lap back on a see-through bike with no colliders: `chassis`, `frontWheel`
// and `rearWheel` (its children, meshes only) take the recorded poses, step by step from the
// moment the live lap starts. Hidden while there is no lap or the lap has run out.
class GhostBike : public platform::Component {
 public:
  platform::Ref<platform::GameObject> chassis, frontWheel, rearWheel;

  GhostBike() = default;
  GhostBike(const GhostBike&) = default;

  // The lap to show and, for each of its steps, how far along the lap it was (metres from
  // the start line, rising).
  void setLap(GhostLap lap, std::vector<float> progress);
  bool hasLap() const { return !lap_.frames.empty(); }
  const GhostLap& lap() const { return lap_; }
  // Starts the playback from its first step at game time `t`.
  void restart(double t);
  // Seconds the ghost took to reach `progress` metres into its lap (its lap time beyond its
  // end); negative without a lap.
  float timeAt(float progress) const;
  bool visible() const { return visible_; }

  void onStart() override;
  void onFixedUpdate() override;

 private:
  void show(bool on);
  GhostLap lap_;
  std::vector<float> progress_;
  double start_ = -1;
  bool visible_ = true;
};
