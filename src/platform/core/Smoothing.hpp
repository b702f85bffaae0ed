#pragma once
#include "platform/core/Vec3.hpp"

namespace platform {

// The input-axis smoothing: toward a non-zero target t the value moves by t * sensitivity * dt
// (clamped to -1..1); with t = 0 it falls back toward 0 by gravity * dt, keeping its sign
// (sign(0) counts as +1). With `raw` the value becomes the target.
float smoothAxis(float target, float current, float sensitivity, float gravity, float dt, bool raw = false);

// Critically damped approach of `current` toward `goal`. `velocity` is the caller's rate state;
// smoothTime in seconds (at least 0.0001), maxSpeed in units per second. Never overshoots.
float smoothDamp(float current, float goal, float& velocity, float smoothTime, float maxSpeed, float dt);
Vec3 smoothDamp(const Vec3& current, const Vec3& goal, Vec3& velocity, float smoothTime, float maxSpeed, float dt);
// The same for angles in degrees: takes the shorter way round.
float smoothDampAngle(float current, float goal, float& velocity, float smoothTime, float maxSpeed, float dt);

}  // namespace platform
