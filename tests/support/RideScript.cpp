/*
 * Plays a list of timed segments into the bike's controller in place of fingers. Each physics step
 * looks up the segment for the current time and writes its buttons to the controller as smoothed
 * axes and flags; without a controller on the object the step does nothing. randomRide builds such
 * a list from a seed.
 */
#include "support/RideScript.hpp"

#include <random>

#include "platform/core/Smoothing.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "sim/MotoController.hpp"

namespace testing_support {

void RideScript::onStart() { moto_ = gameObject().getComponent<TarvoScripts::MotoController>(); }

const RideSegment& RideScript::current() const {
  static const RideSegment idle;
  const double now = time().fixedTime;
  const RideSegment* cur = &idle;
  // The last segment already begun wins, hence the time order. The margin lets one set for 3.5
  // start on the step whose summed time falls a hair below 3.5.
  for (const auto& s : segments)
    if (s.from <= now + 1e-9) cur = &s;
  return *cur;
}

void RideScript::onFixedUpdate() {
  TarvoScripts::MotoController* m = moto_.get();
  if (!m) return;
  const RideSegment& s = current();
  const float dt = time().unscaledDeltaTime;
  const float sens = m->steerControls.x, grav = m->steerControls.y;
  m->customSteerAxis = platform::smoothAxis(2.0f * static_cast<float>(s.steer), m->customSteerAxis, sens, grav, dt);
  m->customLeanAxis = platform::smoothAxis(2.0f * static_cast<float>(s.steer), m->customLeanAxis, sens, grav, dt);
  m->wheelieInputCopy = s.stickDown;
  m->wheelieInput = s.wheelie;
  m->wheelieInputRear = s.rearLift;
  m->customAccelerationAxis =
      platform::smoothAxis(2.0f * static_cast<float>(s.throttle), m->customAccelerationAxis, 1, 1, dt);
  m->rawCustomAccelerationAxis = 2.0f * static_cast<float>(s.throttle);
}

std::vector<RideSegment> randomRide(unsigned seed, double seconds) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> length(0.3, 2.0);
  std::uniform_int_distribution<int> dir(-1, 1);
  std::uniform_int_distribution<int> coin(0, 5);
  std::vector<RideSegment> out;
  // The draws come in a fixed order from one generator, so adding or moving one changes the ride a
  // seed gives.
  for (double t = 0; t < seconds; t += length(rng)) {
    RideSegment s;
    s.from = t;
    // Two of three draws give throttle, one brake; it never coasts.
    s.throttle = dir(rng) >= 0 ? 1 : -1;
    s.steer = dir(rng);
    s.wheelie = coin(rng) == 0;
    s.stickDown = coin(rng) == 0;
    s.rearLift = coin(rng) == 0;
    out.push_back(s);
  }
  return out;
}

}  // namespace testing_support
