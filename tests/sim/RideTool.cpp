// empina_ride: rides a named scenario on the test track headless and writes its telemetry, for
// tuning with the plot tool.
//   empina_ride SCENARIO OUT.csv [--bike FILE.json] [--trace]
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"
#include "support/RideScenarios.hpp"
#include "support/TestWorld.hpp"

namespace {

// One line of the chassis and wheel motion in the chassis frame, for tuning by eye.
void printTrace(const TarvoScripts::MotoController& m, double t) {
  const platform::Transform& root = m.transform();
  const auto* f = m.fWheelRb.get();
  const auto* r = m.rWheelRb.get();
  // The trace needs both wheel bodies and the chassis body; without any one of them the line is
  // skipped.
  if (!f || !r || !m.rb) return;
  // Directions are only turned into the chassis frame, so v.z is the speed along the nose whatever
  // the heading. Nothing is subtracted: the wheel spins below still include the chassis's own
  // turning.
  const auto v = root.inverseTransformDirection(m.rb->velocity());
  const auto w = root.inverseTransformDirection(m.rb->angularVelocity());
  // Positions go through the point transform, which also takes off the chassis origin, so a change
  // in these numbers is wheel travel relative to the chassis.
  const auto fl = root.inverseTransformPoint(f->position());
  const auto rl = root.inverseTransformPoint(r->position());
  const auto fw = root.inverseTransformDirection(f->angularVelocity());
  const auto rw = root.inverseTransformDirection(r->angularVelocity());
  std::printf("t=%6.2f v=(%6.2f %6.2f %6.2f) w=(%6.3f %6.3f %6.3f) front at (%5.2f %5.2f %5.2f) w=(%6.2f %6.3f %6.3f) "
              "rear at (%5.2f %5.2f %5.2f) w=(%6.2f %6.3f %6.3f)\n",
              t, v.x, v.y, v.z, w.x, w.y, w.z, fl.x, fl.y, fl.z, fw.x, fw.y, fw.z, rl.x, rl.y, rl.z, rw.x, rw.y, rw.z);
}

}  // namespace

// Returns 2 for bad usage or an unknown scenario, 1 when the track yields no bike, and 0 after a
// full ride.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: empina_ride SCENARIO OUT.csv [--bike FILE.json] [--trace]\nscenarios:");
    for (const auto& s : testing_support::rideScenarios()) std::fprintf(stderr, " %s", s.name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::string bike = "street.json";
  bool trace = false;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--bike" && i + 1 < argc) bike = argv[++i];
    else if (std::string(argv[i]) == "--trace") trace = true;
  }
  const auto* scenario = testing_support::findRideScenario(argv[1]);
  if (!scenario) {
    std::fprintf(stderr, "empina_ride: no scenario named %s\n", argv[1]);
    return 2;
  }
  testing_support::TestWorld w;
  TarvoScripts::MotoController* moto = w.makeTrack(bike);
  if (!moto) return 1;
  // The scenario and output path are handed over before the first step, so the ride is scripted
  // and recorded from its start.
  w.ride(*scenario, argv[2]);
  // Adding 0.5 rounds to the nearest step. A quotient such as 999.9999 would otherwise be cut to
  // 999 and lose the last step.
  const int steps = static_cast<int>(scenario->seconds / w.dt() + 0.5);
  for (int i = 0; i < steps; ++i) {
    w.step();
    // Prints every tenth step, starting with the first. Step i has already run, so its time is (i
    // + 1) * dt: at 0.02 s a step, the lines fall at 0.02, 0.22, 0.42.
    if (trace && i % 10 == 0) printTrace(*moto, (i + 1) * w.dt());
  }
  std::printf("empina_ride: %s, %.1f s written to %s\n", scenario->name.c_str(), scenario->seconds, argv[2]);
  return 0;
}
