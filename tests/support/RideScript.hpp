#pragma once
#include <vector>

#include "platform/scene/Ref.hpp"
#include "sim/TouchControlsMarker.hpp"

namespace TarvoScripts {
class MotoController;
}

namespace testing_support {

// One stretch of a scripted ride: from time `from` (seconds of game time) until the next
// segment, the touch buttons held. throttle and steer are button directions (-1, 0, 1).
struct RideSegment {
  double from = 0;
  int throttle = 0;
  int steer = 0;
  bool wheelie = false;      // the front-wheelie button
  bool stickDown = false;    // the on-screen stick pulled down (the second front-wheelie source)
  bool rearLift = false;     // the rear-lift button
};

// Rides the bike on its object as the touch buttons would: each physics step it runs the
// button-axis smoothing (target twice the button sum, frame time) for steering, lean and
// throttle, and writes the raw throttle as twice the button sum (so 2 with the throttle held,
// enough for the front wheelie). Being touch controls, it switches the keyboard path off.
class RideScript : public TarvoScripts::TouchControlsMarker {
 public:
  std::vector<RideSegment> segments;  // in time order

  RideScript() = default;
  explicit RideScript(std::vector<RideSegment> s) : segments(std::move(s)) {}
  RideScript(const RideScript&) = default;

  void onStart() override;
  void onFixedUpdate() override;

  const RideSegment& current() const;

 private:
  platform::Ref<TarvoScripts::MotoController> moto_;
};

// A deterministic random ride: a new throttle, steer and wheelie choice every 0.3 to 2 s.
std::vector<RideSegment> randomRide(unsigned seed, double seconds);

}  // namespace testing_support
