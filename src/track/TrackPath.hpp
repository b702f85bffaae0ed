#pragma once
#include <vector>

#include "platform/core/Vec3.hpp"

// The centre line of a closed track on the ground, built from straights and arcs from the
// origin heading +Z, sampled every `step` metres. Distances along it ("s") run from 0 at the
// origin to length().
class TrackPath {
 public:
  struct Sample {
    platform::Vec3 position;  // y = 0
    platform::Vec3 tangent;   // unit, along the direction of travel
    float s = 0;
    float curvature = 0;      // 1/m, positive in right-hand turns
  };

  explicit TrackPath(float step = 0.5f) : step_(step) {}

  void addStraight(float length);
  // A turn of `radius` metres through `degrees`: positive turns right (toward +X from +Z).
  void addArc(float radius, float degrees);

  float length() const { return length_; }
  const std::vector<Sample>& samples() const { return samples_; }
  // The sample at distance s (wrapped into the lap).
  const Sample& at(float s) const;
  // Where the path comes back to: the start of the first piece, and how far from it the last
  // piece ends (0 for a path that closes).
  float closureGap() const;
  // Lateral direction pointing right of the travel direction at s.
  platform::Vec3 rightAt(float s) const;

  // The distance along the path of the nearest point to `p`, searched within `window` metres
  // either side of `hint` (the whole path when window <= 0).
  float progress(const platform::Vec3& p, float hint = 0, float window = 0) const;
  // The signed distance from the centre line at s, positive to the right.
  float offset(const platform::Vec3& p, float s) const;

  // The shortest signed distance from a to b along the closed path, in -length/2..length/2.
  float delta(float a, float b) const;
  float wrap(float s) const;

 private:
  void push(const platform::Vec3& p, float heading, float curvature);
  float step_;
  float length_ = 0;
  float heading_ = 0;  // radians from +Z toward +X
  platform::Vec3 end_{};
  std::vector<Sample> samples_;
};
