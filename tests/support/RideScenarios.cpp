#include "support/RideScenarios.hpp"

#include "content/CrashWall.hpp"
#include "content/PistaTeste.hpp"

namespace testing_support {

namespace {

std::vector<RideScenario> makeScenarios() {
  using namespace content::pista;
  std::vector<RideScenario> s;
  s.push_back({"idle", {0, 0, 0}, 0, 3, {{0, 0}}});
  s.push_back({"accelerate", {0, 0, -60}, 0, 8, {{0, 1}}});
  s.push_back({"topspeed", {0, 0, -380}, 0, 16, {{0, 1}, {2, 1, 1}, {2.2, 1}}});
  s.push_back({"brake", {0, 0, 0}, 0, 9, {{0, 1}, {3.5, -1}}});
  s.push_back({"turn", {0, 0, -60}, 0, 12, {{0, 1}, {3, 1, 1}, {7, 0}, {8, 0, -1}}});
  s.push_back({"wheelie", {0, 0, -60}, 0, 9, {{0, 1}, {1, 1, 0, true}, {7, 0}}});
  const float runUp = 40.0f;
  s.push_back({"jump", {0, 0, kKickerStartZ - runUp}, 0, 9, {{0, 1}, {3.4, 0}}});
  // The throttle held all the way over the jump, as a new player does.
  s.push_back({"jumpheld", {0, 0, 0}, 0, 14, {{0, 1}}});
  // The same run-up, and in the air (from 8.6 s) the front-wheelie button held with the throttle
  // until after the landing: a backflip. Then with the brake instead: a front flip.
  s.push_back({"jumpflip", {0, 0, 0}, 0, 14, {{0, 1}, {8.6, 1, 0, true}, {10.2, 1}}});
  s.push_back({"jumpfrontflip", {0, 0, 0}, 0, 14, {{0, 1}, {8.6, -1, 0, true}, {10.0, 1}}});
  // A slow roll off the kicker into the gap, then the throttle to climb out.
  s.push_back({"jumpslow", {0, 0, kKickerStartZ - 6.0f}, 0, 14, {{0, 1}, {1.0, 0}, {5.0, 1}}});
  s.push_back({"ramp", {kRampLaneX, 0, kRampStartZ - 30.0f}, 0, 8, {{0, 1}}});
  std::vector<RideSegment> slalom{{0, 1}};
  for (int i = 0; i < kSlalomCones; ++i) slalom.push_back({3.2 + i * 0.9, 1, i % 2 == 0 ? 1 : -1});
  slalom.push_back({3.2 + kSlalomCones * 0.9, -1});
  s.push_back({"slalom", {kSlalomX, 0, kSlalomStartZ - 30.0f}, 0, 14, slalom});
  s.push_back({"tour",
               {0, 0, 0},
               0,
               60,
               {{0, 1}, {5, 1, 1}, {7.5, 1}, {12, -1}, {14, 1, -1}, {17, 1, 0, true}, {21, 1},
                {26, 0, 1}, {29, 1, 1}, {31, 1}, {36, -1}, {38, 1, -1}, {42, 1, 0, false, false, true}, {46, 1},
                {50, 0, -1}, {53, -1}, {56, 1}}});
  s.push_back({"random", {0, 0, 0}, 0, 60, randomRide(7, 60)});
  // Into the crash wall at about 8 m/s, then hands off while the rider is thrown and put back.
  s.push_back({"wall", {kCrashLaneX, 0, kWallZ - 6.0f}, 0, 12, {{0, 1}, {1.3, 0}}});
  return s;
}

}  // namespace

const std::vector<RideScenario>& rideScenarios() {
  static const std::vector<RideScenario> all = makeScenarios();
  return all;
}

const RideScenario* findRideScenario(const std::string& name) {
  for (const auto& s : rideScenarios())
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace testing_support
