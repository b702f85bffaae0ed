// Whole rides of the street bike on the test track, scripted as the touch buttons would ride
// it, judged by what a rider would see: speed, heading, lean, wheels off the ground.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/MathUtil.hpp"
#include "platform/scene/Transform.hpp"
#include "content/PistaTeste.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoController.hpp"
#include "sim/MotoTelemetry.hpp"
#include "support/RideScenarios.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Vec3;
using testing_support::RideScenario;
using testing_support::RideSegment;
using testing_support::TestWorld;
using TarvoScripts::MotoController;

// What one physics step left, as read after it.
struct Sample {
  double t;
  Vec3 position;
  float pitch, yaw, roll;  // signed degrees: -180..180
  float speed;
  int gear;
  bool airborne, stunt;
  float frontGap, rearGap;
  Vec3 forward;
  bool dislodged;
};

float gapBelow(TestWorld& w, const platform::GameObject* wheel, float radius) {
  platform::RaycastHit hit;
  if (!w.physics().raycast(wheel->transform().position(), Vec3::down(), hit)) return NAN;
  return hit.distance - radius;
}

std::vector<Sample> ride(const RideScenario& scenario, double seconds = -1) {
  TestWorld w;
  MotoController* m = w.makeTrack();
  EXPECT_NE(m, nullptr);
  if (!m) return {};
  w.ride(scenario);
  const int steps = static_cast<int>(std::lround((seconds > 0 ? seconds : scenario.seconds) / w.dt()));
  const auto* status = m->gameObject().getComponent<TarvoScripts::MotoStatus>();
  std::vector<Sample> out;
  out.reserve(static_cast<size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    w.step();
    const Vec3 e = m->transform().eulerAngles();
    out.push_back({w.world().time().fixedTime, m->transform().position(), platform::deltaAngle(0, e.x),
                   platform::deltaAngle(0, e.y), platform::deltaAngle(0, e.z), m->currentSpeed, m->computedGear,
                   m->isAirborne, m->stuntMode, gapBelow(w, m->motoGeometry.fPhysicsWheel.get(), 0.31f),
                   gapBelow(w, m->motoGeometry.rPhysicsWheel.get(), 0.31f), m->transform().forward(),
                   status && status->dislodged});
  }
  return out;
}

const Sample& at(const std::vector<Sample>& s, double t) {
  for (const auto& x : s)
    if (x.t >= t - 1e-6) return x;
  return s.back();
}

RideScenario scripted(std::string name, Vec3 start, double seconds, std::vector<RideSegment> segments) {
  return {std::move(name), start, 0, seconds, std::move(segments)};
}

// The nose's turn over the whole ride, in degrees, nose up positive, in the vertical plane of
// the jump (straight down the track, +z): the pitch angles alone cannot tell a loop from a turn
// round.
float noseTurn(const std::vector<Sample>& s) {
  float total = 0, last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float a = std::atan2(s[i].forward.y, s[i].forward.z) * platform::kRad2Deg;
    if (i > 0) total += platform::deltaAngle(last, a);
    last = a;
  }
  return total;
}

TEST(MotoRide, FullThrottlePassesThirdGearWithinSixSeconds) {
  const auto s = ride(*testing_support::findRideScenario("accelerate"));
  ASSERT_FALSE(s.empty());
  EXPECT_GT(at(s, 6.0).gear, 3);
  double reached20 = -1;
  for (const auto& x : s)
    if (x.speed >= 20) {
      reached20 = x.t;
      break;
    }
  EXPECT_GE(reached20, 3.0) << "a light bike, not a rocket";
  EXPECT_LE(reached20, 5.0);
  for (const auto& x : s) {
    EXPECT_LT(std::fabs(x.roll), 1.0f) << "straight and upright at " << x.t;
    EXPECT_LT(std::fabs(x.position.x), 0.5f) << "on its line at " << x.t;
  }
}

TEST(MotoRide, BrakingFromFifteenStops) {
  // Throttle until past 15 units per second, then the brake alone.
  const double brakeAt = 3.3;
  const auto s = ride(scripted("brake15", {0, 0, -60}, 7, {{0, 1}, {brakeAt, -1}}));
  ASSERT_FALSE(s.empty());
  ASSERT_GT(at(s, brakeAt).speed, 15.0f);
  double stopped = -1;
  for (const auto& x : s)
    if (x.t > brakeAt && x.speed < 0.3f) {
      stopped = x.t;
      break;
    }
  ASSERT_GT(stopped, 0) << "the bike comes to rest";
  EXPECT_LT(stopped - brakeAt, 3.0);
  EXPECT_GT(stopped - brakeAt, 1.0) << "brakes, not a wall";
}

TEST(MotoRide, SteeringTurnsTheHeadingAndLeansIntoTheTurn) {
  struct Case {
    int steer;
    float yawSign;  // Euler y grows turning right
    float rollSign;  // right lean is a negative roll
  };
  for (const Case c : {Case{1, 1, -1}, Case{-1, -1, 1}}) {
    const auto s = ride(scripted("turn", {0, 0, -60}, 5, {{0, 1}, {2.5, 1, c.steer}}));
    ASSERT_FALSE(s.empty());
    const Sample& before = at(s, 2.5);
    const Sample& after = at(s, 4.5);
    EXPECT_GT(before.speed, 10.0f);
    EXPECT_GT((after.yaw - before.yaw) * c.yawSign, 30.0f) << "steer " << c.steer;
    EXPECT_GT(after.roll * c.rollSign, 15.0f) << "steer " << c.steer;
    EXPECT_LT(std::fabs(after.roll), 45.0f);
    EXPECT_GT(after.speed, 10.0f) << "the turn holds its speed";
  }
}

TEST(MotoRide, TurnsTighterWhenSlower) {
  auto headingChange = [](int seconds) {
    const auto s = ride(scripted("turn", {0, 0, -60}, seconds + 2.0, {{0, 1}, {static_cast<double>(seconds), 0, 1}}));
    const Sample& a = at(s, seconds + 0.5);
    const Sample& b = at(s, seconds + 1.5);
    return std::make_pair(a.speed, platform::deltaAngle(a.yaw, b.yaw));
  };
  const auto slow = headingChange(1);
  const auto fast = headingChange(4);
  ASSERT_LT(slow.first, fast.first);
  EXPECT_GT(slow.second, fast.second * 1.5f) << "degrees per second at " << slow.first << " and " << fast.first;
}

TEST(MotoRide, StaysOnItsLineAtTopSpeedAfterASteeringPulse) {
  // A short steer at low speed leaves the bike slightly off straight; nothing may grow from it.
  const auto s = ride(*testing_support::findRideScenario("topspeed"));
  ASSERT_FALSE(s.empty());
  EXPECT_GT(s.back().speed, 28.0f);
  const Sample& settled = at(s, 4.0);
  for (const auto& x : s) {
    if (x.t < 4.0) continue;
    EXPECT_LT(std::fabs(x.roll), 1.0f) << x.t;
    EXPECT_LT(std::fabs(platform::deltaAngle(settled.yaw, x.yaw)), 2.0f) << x.t;
  }
}

TEST(MotoRide, ASteeringPulseAtTopSpeedFadesOut) {
  // At top speed the wheels spin near 100 rad/s: a brief steer must leave the bike upright on a
  // new straight line, not in a lasting lean that circles it round.
  for (double pulse : {0.1, 0.3}) {
    const auto s = ride(scripted("pulse at speed", {0, 0, -380}, 22, {{0, 1}, {14, 1, 1}, {14 + pulse, 1}}));
    ASSERT_FALSE(s.empty());
    ASSERT_GT(at(s, 14.0).speed, 28.0f);
    const Sample& settled = at(s, 17.0);
    // Judged up to 20 s, before the bike reaches the jump ahead on the straight (z = 150),
    // which a line a degree to the side meets or misses.
    for (const auto& x : s) {
      if (x.t < 17.0 || x.t > 20.0) continue;
      ASSERT_LT(std::fabs(x.roll), 1.0f) << "pulse " << pulse << " at " << x.t;
      ASSERT_LT(std::fabs(platform::deltaAngle(settled.yaw, x.yaw)), 2.0f) << "pulse " << pulse << " at " << x.t;
    }
    EXPECT_GT(at(s, 20.0).speed, 28.0f) << "pulse " << pulse;
    EXPECT_LT(at(s, 20.0).position.z, 150.0f);
  }
}

TEST(MotoRide, FrontWheelieLiftsTheFrontAndHoldsWithTheRearDown) {
  const auto s = ride(*testing_support::findRideScenario("wheelie"));
  ASSERT_FALSE(s.empty());
  double lifted = 0;
  for (const auto& x : s) {
    if (x.t > 7.0) break;
    if (x.frontGap > 0.2f) {
      lifted += 0.02;
      EXPECT_LT(x.rearGap, 0.05f) << "the rear wheel stays down at " << x.t;
      EXPECT_LT(x.pitch, -5.0f) << "nose up at " << x.t;
      EXPECT_GT(x.pitch, -60.0f) << "not flipping over at " << x.t;
    }
  }
  EXPECT_GT(lifted, 3.0) << "seconds with the front wheel up";
  EXPECT_LT(at(s, 9.0).frontGap, 0.05f) << "it comes down when the throttle is let go";
}

TEST(MotoRide, JumpEntersStuntModeAndLandsUpright) {
  const auto s = ride(*testing_support::findRideScenario("jump"));
  ASSERT_FALSE(s.empty());
  bool stunt = false;
  float highest = 0;
  for (const auto& x : s) {
    stunt = stunt || x.stunt;
    highest = std::max(highest, x.rearGap);
  }
  EXPECT_TRUE(stunt);
  EXPECT_GT(highest, 1.5f) << "it flew";
  const Sample& end = s.back();
  EXPECT_FALSE(end.airborne);
  EXPECT_GT(end.speed, 5.0f) << "rolled on after landing";
  EXPECT_LT(std::fabs(end.roll), 5.0f);
  EXPECT_LT(std::fabs(end.pitch), 5.0f);
  EXPECT_LT(end.frontGap, 0.05f);
  EXPECT_LT(end.rearGap, 0.05f);
}

TEST(MotoRide, TenMinutesOfRandomInputStayFinite) {
  RideScenario r = *testing_support::findRideScenario("random");
  r.segments = testing_support::randomRide(1234, 600);
  r.seconds = 600;
  const auto s = ride(r);
  ASSERT_EQ(s.size(), 30000u);
  for (const auto& x : s) {
    ASSERT_TRUE(x.position.isFinite()) << x.t;
    ASSERT_TRUE(std::isfinite(x.pitch) && std::isfinite(x.yaw) && std::isfinite(x.roll)) << x.t;
    ASSERT_TRUE(std::isfinite(x.speed)) << x.t;
    ASSERT_LT(x.speed, 200.0f) << x.t;
  }
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string rideTelemetry(const std::string& path) {
  TestWorld w;
  if (!w.makeTrack()) return {};
  w.ride(*testing_support::findRideScenario("tour"), path);
  w.stepSeconds(20);
  w.world().scene().unloadNonPersistent();  // closes the file
  return readFile(path);
}

TEST(MotoTelemetryRide, SameInputGivesTheSameTelemetry) {
  const std::string a = rideTelemetry(::testing::TempDir() + "ride_a-" + std::to_string(::getpid()) + ".csv");
  const std::string b = rideTelemetry(::testing::TempDir() + "ride_b-" + std::to_string(::getpid()) + ".csv");
  ASSERT_FALSE(a.empty());
  std::istringstream lines(a);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header, TarvoScripts::MotoTelemetry::kHeader);
  EXPECT_EQ(header,
            "t,x,y,z,pitch,yaw,roll,currentSpeed,computedGear,currentGear,gearRatio,isAirborne,stuntMode,wheeliePower,"
            "frontWheelHeight,rearWheelHeight,customSteerAxis,customLeanAxis,customAccelerationAxis,"
            "rawCustomAccelerationAxis,onBike,dislodged");
  size_t rows = 0;
  for (std::string line; std::getline(lines, line);) ++rows;
  EXPECT_EQ(rows, 1000u) << "one row per physics step";
  EXPECT_EQ(std::hash<std::string>{}(a), std::hash<std::string>{}(b));
  EXPECT_EQ(a, b);
}

}  // namespace

namespace {

TEST(MotoRide, HeldThrottleOverTheJumpRaisesTheNoseALittleAndLandsFacingOn) {
  const auto s = ride(*testing_support::findRideScenario("jumpheld"));
  ASSERT_FALSE(s.empty());
  bool flew = false;
  for (const auto& x : s) {
    flew = flew || x.airborne;
    ASSERT_GT(x.pitch, -40.0f) << "the nose rises only a little at " << x.t;
    ASSERT_LT(std::fabs(x.yaw), 5.0f) << "never turned round at " << x.t;
  }
  EXPECT_TRUE(flew);
  EXPECT_LT(std::fabs(noseTurn(s)), 45.0f);
  const Sample& end = s.back();
  EXPECT_GT(end.position.z, content::pista::kKickerStartZ + 60.0f) << "rode on past the landing";
  EXPECT_GT(end.speed, 15.0f);
  EXPECT_LT(std::fabs(end.pitch), 5.0f);
  EXPECT_LT(std::fabs(end.roll), 5.0f);
}

// A flip takes the wheelie control with the throttle (backwards) or the brake (forwards) held
// through the flight; each lands on its wheels facing on, the rider still on.
TEST(MotoRide, WheelieControlInTheAirFlipsTheBikeAndItLands) {
  using testing_support::findRideScenario;
  RideScenario both = *findRideScenario("jumpflip");
  // Both wheelie sources at once, as the keyboard's Left Shift gives them: no wheelie on the
  // ground (they cancel), yet a flip in the air.
  both.segments[1].stickDown = true;
  struct Case {
    const char* name;
    RideScenario scenario;
    float turn;  // degrees of nose-up turn
  };
  for (const Case& c : {Case{"throttle and button", *findRideScenario("jumpflip"), 360},
                        Case{"brake and button", *findRideScenario("jumpfrontflip"), -360},
                        Case{"throttle and both sources", both, 360}}) {
    SCOPED_TRACE(c.name);
    const auto s = ride(c.scenario);
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(noseTurn(s), c.turn, 40.0f) << "one whole turn";
    for (const auto& x : s) ASSERT_FALSE(x.dislodged) << "thrown off at " << x.t;
    const Sample& end = s.back();
    EXPECT_GT(end.position.z, content::pista::kKickerStartZ + 60.0f) << "rode on past the landing";
    EXPECT_GT(end.speed, 15.0f);
    EXPECT_LT(std::fabs(end.yaw), 5.0f);
    EXPECT_LT(std::fabs(end.pitch), 5.0f);
    EXPECT_LT(std::fabs(end.roll), 5.0f);
  }
}

TEST(MotoRide, SlowRollIntoTheJumpGapClimbsOutOntoTheLanding) {
  const auto s = ride(*testing_support::findRideScenario("jumpslow"));
  ASSERT_FALSE(s.empty());
  using namespace content::pista;
  const float gapStart = kKickerStartZ + kKickerLength + 1.0f;
  bool inGap = false;
  for (const auto& x : s) inGap = inGap || (x.position.z > gapStart && x.position.y < 0.6f);
  EXPECT_TRUE(inGap) << "the slow roll drops into the gap";
  EXPECT_GT(s.back().position.z, gapStart + kGapLength + kLandingLength) << "and climbs out over the landing";
  EXPECT_LT(std::fabs(s.back().roll), 5.0f);
}

}  // namespace
