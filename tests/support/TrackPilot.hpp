#pragma once
#include <memory>

#include "platform/scene/Ref.hpp"
#include "sim/TouchControlsMarker.hpp"
#include "track/TrackPath.hpp"

namespace TarvoScripts {
class MotoController;
}

namespace testing_support {

// Rides the bike on its object round a track as a steady rider would: it steers for a point
// ahead on the centre line and keeps to a speed the coming turns allow, through the same
// axes the touch controls write (throttle raw 2, brake raw -2).
class TrackPilot : public TarvoScripts::TouchControlsMarker {
 public:
  std::shared_ptr<const TrackPath> path;
  float topSpeed = 20.0f;      // m/s on the straights
  float cornerGrip = 4.0f;     // m/s^2 of sideways acceleration it allows in turns

  TrackPilot() = default;
  TrackPilot(const TrackPilot&) = default;

  void onStart() override;
  void onFixedUpdate() override;

  float targetSpeed() const { return target_; }

 private:
  platform::Ref<TarvoScripts::MotoController> moto_;
  float s_ = -1;
  float target_ = 0;
};

}  // namespace testing_support
