/*
 * Steps values toward a target once per frame, with the caller holding the current value and
 * velocity between calls. The angle version unwraps its goal and reuses the scalar smoothDamp.
 */
#include "platform/core/Smoothing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.hpp"

namespace platform {

float smoothAxis(float target, float current, float sensitivity, float gravity, float dt, bool raw) {
  if (raw) return target;
  if (target != 0.0f) return clampf(current + target * sensitivity * dt, -1.0f, 1.0f);
  return signNonZero(current) * clamp01(std::fabs(current) - gravity * dt);
}

float smoothDamp(float c, float g, float& v, float T, float M, float dt) {
  T = std::max(0.0001f, T);
  float w = 2.0f / T;
  float x = w * dt;
  // Approximates exp(-x) with a polynomial, so the decay stays between 0 and 1 even for a long dt.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = M * T;
  float d = clampf(c - g, -maxChange, maxChange);
  float gp = c - d;
  float t = (v + w * d) * dt;
  v = (v - w * t) * e;
  float r = gp + (d + t) * e;
  // True when r has passed the goal, or when c already equals g and r is not above it; clearing v
  // stops a swing back.
  if ((g - c > 0.0f) == (r > g)) {
    r = g;
    v = 0.0f;
  }
  return r;
}

Vec3 smoothDamp(const Vec3& c, const Vec3& g, Vec3& v, float T, float M, float dt) {
  T = std::max(0.0001f, T);
  float w = 2.0f / T;
  float x = w * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 d = c - g;
  float maxChange = M * T;
  float len2 = d.sqrLength();
  if (len2 > maxChange * maxChange) d = d / std::sqrt(len2) * maxChange;
  Vec3 gp = c - d;
  Vec3 t = (v + d * w) * dt;
  v = (v - t * w) * e;
  Vec3 r = gp + (d + t) * e;
  if (Vec3::dot(g - c, r - g) > 0.0f) {
    r = g;
    v = Vec3{};
  }
  return r;
}

float smoothDampAngle(float c, float g, float& v, float T, float M, float dt) {
  // From 350 to 10 the goal becomes 370, so the result can leave 0..360.
  return smoothDamp(c, c + deltaAngle(c, g), v, T, M, dt);
}

}  // namespace platform
