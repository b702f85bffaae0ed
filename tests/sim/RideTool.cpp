// empina_ride: rides a named scenario on the test track headless and writes its telemetry, for
// tuning with the plot tool.
//   empina_ride SCENARIO OUT.csv [--bike FILE.json]
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"
#include "support/RideScenarios.hpp"
#include "support/TestWorld.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: empina_ride SCENARIO OUT.csv [--bike FILE.json]\nscenarios:");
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
  w.ride(*scenario, argv[2]);
  const int steps = static_cast<int>(scenario->seconds / w.dt() + 0.5);
  for (int i = 0; i < steps; ++i) {
    w.step();
    if (!trace || i % 10 != 0) continue;
    // Wheel surface speeds against the chassis speed, and the wheels' places in the chassis frame.
    auto& root = moto->transform();
    auto* f = moto->fWheelRb.get();
    auto* r = moto->rWheelRb.get();
    if (!f || !r) { std::printf("no wheel bodies %p %p rb=%p\n", (void*)f, (void*)r, (void*)moto->rb.get()); continue; }
    const auto fl = root.inverseTransformPoint(f->position());
    const auto rl = root.inverseTransformPoint(r->position());
    const float fs = platform::Vec3::dot(f->angularVelocity(), root.right()) * 0.31f;
    const float rs = platform::Vec3::dot(r->angularVelocity(), root.right()) * 0.31f;
    if (auto* rj = moto->rWheelJoint.get()) {
      auto* arm = moto->gameObject().transform().find("Swingarm");
      auto* aj = arm ? arm->gameObject().getComponent<platform::ConfigurableJoint>() : nullptr;
      auto* ab = arm ? arm->gameObject().getComponent<platform::RigidBody>() : nullptr;
      const auto ra = rj->currentAngles();
      const auto aa = aj ? aj->currentAngles() : platform::Vec3{};
      std::printf("  rear joint angles (%6.2f %6.2f %6.2f) motion %d | arm angles (%6.2f %6.2f %6.2f) motion %d | arm w %6.2f rear w %6.2f\n",
                  ra.x, ra.y, ra.z, (int)rj->angularXMotion(), aa.x, aa.y, aa.z, aj ? (int)aj->angularXMotion() : -1,
                  ab ? platform::Vec3::dot(ab->angularVelocity(), root.right()) : 0.f, platform::Vec3::dot(r->angularVelocity(), root.right()));
    }
    {
      auto& ft = moto->motoGeometry.fPhysicsWheel->transform();
      auto& rt = moto->motoGeometry.rPhysicsWheel->transform();
      const auto fv = ft.inverseTransformDirection(f->velocity());
      const auto rv = rt.inverseTransformDirection(r->velocity());
      const auto cv = root.inverseTransformDirection(moto->rb->velocity());
      std::printf("  local vel: front (%.2f %.2f) rear (%.2f %.2f) chassis (%.2f %.2f) yaw rate %.3f, v/R %.3f, steer %.2f deg\n", fv.x, fv.z,
                  rv.x, rv.z, cv.x, cv.z, moto->rb->angularVelocity().y,
                  moto->currentSpeed * std::tan(moto->customSteerAxis * moto->steerAngle.evaluate(moto->currentSpeed) * 0.01745f) / 1.36f,
                  moto->customSteerAxis * moto->steerAngle.evaluate(moto->currentSpeed));
    }
    std::printf("t=%5.2f v=%6.2f fwd=%6.2f | front spin %6.2f at (%5.2f %5.2f %5.2f) | rear spin %6.2f at (%5.2f %5.2f %5.2f)\n",
                (i + 1) * w.dt(), moto->currentSpeed,
                platform::Vec3::dot(moto->rb->velocity(), root.forward()), fs, fl.x, fl.y, fl.z, rs, rl.x, rl.y, rl.z);
  }
  std::printf("empina_ride: %s, %.1f s written to %s\n", scenario->name.c_str(), scenario->seconds, argv[2]);
  return 0;
}
