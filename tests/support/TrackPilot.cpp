/*
 * Steers a bike along a path by setting its controller's input axes in the fixed step. The
 * position is first turned into progress along the path; the path ahead of that point gives an aim
 * for the steering and a speed limit for the throttle.
 */
#include "support/TrackPilot.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Smoothing.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"

namespace testing_support {

using platform::Vec3;

void TrackPilot::onStart() { moto_ = gameObject().getComponent<TarvoScripts::MotoController>(); }

void TrackPilot::onFixedUpdate() {
  TarvoScripts::MotoController* m = moto_.get();
  if (!m || !path) return;
  const Vec3 p = transform().position();
  // s_ is -1 until the first step, which looks p up alone; later steps also pass the previous
  // progress.
  s_ = s_ < 0 ? path->progress(p) : path->progress(p, s_, 20.0f);
  const float speed = m->currentSpeed;
  // Aim at the centre line ahead, farther at speed.
  const float ahead = 5.0f + 0.45f * speed;
  const Vec3 aim = path->at(s_ + ahead).position;
  Vec3 to = aim - p;
  to.y = 0;
  Vec3 f = transform().forward();
  f.y = 0;
  const float cross = f.z * to.x - f.x * to.z;  // positive: the aim lies to the right
  const float angle = std::atan2(cross, f.x * to.x + f.z * to.z);
  const float steer = std::clamp(angle * 2.2f, -1.0f, 1.0f);
  m->customSteerAxis = steer;
  m->customLeanAxis = steer;
  // The tightest turn within braking distance sets the speed.
  float k = 0;
  for (float d = 0; d < 10.0f + speed * 1.5f; d += 2.0f) k = std::max(k, std::fabs(path->at(s_ + d).curvature));
  // Sideways acceleration is speed squared times curvature, so grip 4 and k 0.04 give 10 m/s. A
  // straight (k 0) must not reach the division.
  target_ = k > 0 ? std::min(topSpeed, std::sqrt(cornerGrip / k)) : topSpeed;
  const int throttle = speed < target_ - 0.5f ? 1 : (speed > target_ + 2.0f ? -1 : 0);
  const float dt = time().unscaledDeltaTime;
  m->customAccelerationAxis = platform::smoothAxis(2.0f * static_cast<float>(throttle), m->customAccelerationAxis, 1, 1, dt);
  m->rawCustomAccelerationAxis = 2.0f * static_cast<float>(throttle);
  m->wheelieInput = m->wheelieInputCopy = m->wheelieInputRear = false;
}

}  // namespace testing_support
