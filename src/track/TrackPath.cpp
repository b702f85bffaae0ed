/*
 * Lays a closed track's centre line as samples and answers position queries against them. Each
 * piece continues from end_, heading_ and length_ as the previous piece left them, so pieces must
 * be added in riding order. A sample marks the start of its small step, so s rises along samples_
 * and at() can search it by bisection. progress() turns a position into s, and offset() and
 * rightAt() read the sample at a given s.
 */
#include "track/TrackPath.hpp"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {
Vec3 direction(float heading) { return {std::sin(heading), 0, std::cos(heading)}; }
}  // namespace

void TrackPath::push(const Vec3& p, float heading, float curvature) {
  samples_.push_back({p, direction(heading), length_, curvature});
}

void TrackPath::addStraight(float length) {
  // Rounding up keeps the spacing at or below step_: 1.2 m at a step of 0.5 gives 3 steps of 0.4.
  const int n = std::max(1, static_cast<int>(std::ceil(length / step_)));
  const float ds = length / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    push(end_, heading_, 0);
    end_ += direction(heading_) * ds;
    length_ += ds;
  }
}

void TrackPath::addArc(float radius, float degrees) {
  const float angle = degrees * 3.14159265f / 180.0f;
  const float arc = std::fabs(angle) * radius;
  const int n = std::max(1, static_cast<int>(std::ceil(arc / step_)));
  const float ds = arc / static_cast<float>(n), dh = angle / static_cast<float>(n);
  const float k = (angle > 0 ? 1.0f : -1.0f) / radius;
  for (int i = 0; i < n; ++i) {
    push(end_, heading_, k);
    // The chord of each small step, at the mid heading, keeps the arc exact.
    end_ += direction(heading_ + dh * 0.5f) * (2.0f * radius * std::sin(std::fabs(dh) * 0.5f));
    heading_ += dh;
    length_ += ds;
  }
}

float TrackPath::wrap(float s) const {
  if (length_ <= 0) return 0;
  s = std::fmod(s, length_);
  return s < 0 ? s + length_ : s;
}

float TrackPath::delta(float a, float b) const {
  // On a 100 m lap, 95 to 5 wraps -90 to 10; 5 to 95 gives 90, past half, so -10.
  float d = wrap(b - a);
  return d > length_ * 0.5f ? d - length_ : d;
}

const TrackPath::Sample& TrackPath::at(float s) const {
  s = wrap(s);
  // The sample before the first one beyond s is the one whose step contains s; samples_ must not
  // be empty.
  auto it = std::upper_bound(samples_.begin(), samples_.end(), s, [](float v, const Sample& x) { return v < x.s; });
  return it == samples_.begin() ? samples_.front() : *(it - 1);
}

float TrackPath::closureGap() const { return samples_.empty() ? 0 : Vec3::distance(end_, samples_.front().position); }

Vec3 TrackPath::rightAt(float s) const {
  const Vec3 t = at(s).tangent;
  return {t.z, 0, -t.x};
}

float TrackPath::offset(const Vec3& p, float s) const {
  const Sample& x = at(s);
  const Vec3 d = p - x.position;
  return d.x * x.tangent.z - d.z * x.tangent.x;
}

float TrackPath::progress(const Vec3& p, float hint, float window) const {
  if (samples_.empty()) return 0;
  auto bestOf = [&](size_t i, float& best, float& bestS) {
    const Sample& x = samples_[i];
    const float dx = p.x - x.position.x, dz = p.z - x.position.z, d = dx * dx + dz * dz;
    if (d < best) {
      best = d;
      // Onto the sample's tangent, so the result is finer than the sampling.
      bestS = x.s + std::clamp(dx * x.tangent.x + dz * x.tangent.z, -step_, step_);
    }
  };
  float best = 1e30f, bestS = 0;
  if (window <= 0) {
    for (size_t i = 0; i < samples_.size(); ++i) bestOf(i, best, bestS);
  } else {
    const int n = static_cast<int>(samples_.size());
    const int centre = static_cast<int>(&at(hint) - samples_.data());
    const int span = static_cast<int>(std::ceil(window / step_));
    // The double modulo carries negative indices back over the origin: with n = 100, -1 becomes
    // 99.
    for (int k = -span; k <= span; ++k) bestOf(static_cast<size_t>(((centre + k) % n + n) % n), best, bestS);
  }
  // The projection can fall before 0 or past the end, hence the wrap.
  return wrap(bestS);
}
