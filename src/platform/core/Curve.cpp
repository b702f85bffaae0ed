/*
 * Builds and samples keyed curves. The constructor and addKey keep keys_ ordered by time, which
 * evaluate needs for its binary search. evaluate first folds a time outside the keyed span back
 * into it by the wrap mode, then blends the two keys around it.
 */
#include "platform/core/Curve.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so of two keys at the same time the later one given supplies the value from that time
  // on; addKey keeps the same rule by inserting after equals.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::constant(float v) { return Curve({{0, v, 0, 0}}); }

void Curve::addKey(const Keyframe& k) {
  auto it = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                             [](float t, const Keyframe& key) { return t < key.time; });
  keys_.insert(it, k);
}

namespace {
float wrapTime(float t, float start, float end, WrapMode mode) {
  float len = end - start;
  if (len <= 0) return start;
  if (mode == WrapMode::Loop) {
    float r = std::fmod(t - start, len);
    // fmod keeps the sign of its input: on keys 0..2, t = -0.5 gives -0.5, which becomes 1.5.
    if (r < 0) r += len;
    return start + r;
  }
  if (mode == WrapMode::PingPong) {
    float r = std::fmod(t - start, 2 * len);
    if (r < 0) r += 2 * len;
    // On keys 0..2, t = 3 gives r = 3, past the turn, so it reads at 4 - 3 = 1.
    return start + (r <= len ? r : 2 * len - r);
  }
  return std::clamp(t, start, end);
}
}  // namespace

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time, end = keys_.back().time;
  if (t < start) {
    if (preWrapMode == WrapMode::Clamp) return keys_.front().value;
    t = wrapTime(t, start, end, preWrapMode);
  } else if (t > end) {
    if (postWrapMode == WrapMode::Clamp) return keys_.back().value;
    t = wrapTime(t, start, end, postWrapMode);
  }
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (it == keys_.end()) return keys_.back().value;
  if (it == keys_.begin()) return keys_.front().value;
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit time while s runs 0..1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
