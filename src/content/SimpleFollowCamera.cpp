/*
 * Keeps a camera behind and above its target, jumping there at the start and easing after it each
 * frame.
 */
#include "content/SimpleFollowCamera.hpp"

#include <cmath>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

namespace content {

using platform::Vec3;

Vec3 SimpleFollowCamera::goal() const {
  const platform::Transform& t = target->transform();
  // Only yaw counts, so a target that pitches or leans does not swing the camera.
  const float yaw = t.eulerAngles().y * platform::kDeg2Rad;
  const Vec3 back{-std::sin(yaw), 0, -std::cos(yaw)};
  return t.position() + back * distance + Vec3{0, height, 0};
}

void SimpleFollowCamera::onStart() {
  if (!target) return;
  transform().setPosition(goal());
  transform().lookAt(target->transform().position() + Vec3{0, lookHeight, 0});
}

void SimpleFollowCamera::onLateUpdate() {
  if (!target) return;
  // The exponential makes easing independent of frame rate: two steps of 0.01 s cover as much as
  // one of 0.02 s.
  const float k = 1.0f - std::exp(-followRate * time().deltaTime);
  const Vec3 p = transform().position();
  transform().setPosition(p + (goal() - p) * k);
  transform().lookAt(target->transform().position() + Vec3{0, lookHeight, 0});
}

}  // namespace content
