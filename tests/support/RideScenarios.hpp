#pragma once
#include <string>
#include <vector>

#include "platform/core/Vec3.hpp"
#include "support/RideScript.hpp"

namespace testing_support {

// A named scripted ride on the test track: where the bike starts, how long it rides and the
// buttons it holds. Shared by the ride tests, the benchmark and the ride tool.
struct RideScenario {
  std::string name;
  platform::Vec3 start;
  float yawDegrees = 0;
  double seconds = 0;
  std::vector<RideSegment> segments;
};

// "accelerate", "brake", "turn", "wheelie", "jump", "jumpheld", "jumpflip" and "jumpfrontflip"
// (over the jump with the throttle, with throttle and wheelie, with brake and wheelie), "ramp",
// "slalom", "tour" (a minute round the track), "random", "wall" (a crash).
const std::vector<RideScenario>& rideScenarios();
const RideScenario* findRideScenario(const std::string& name);

}  // namespace testing_support
