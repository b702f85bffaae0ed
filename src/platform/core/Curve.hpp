#pragma once
#include <vector>

namespace platform {

// One key of a Curve: time, value and the slopes (value per unit time) into and out of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

enum class WrapMode { Clamp, Loop, PingPong };

// A keyed float curve evaluated by cubic Hermite interpolation between keys. Outside the
// keyed range it holds the end values unless another wrap mode is set. An infinite
// tangent makes the segment a step (holds the left key's value).
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);
  // Straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);
  static Curve constant(float v);

  float evaluate(float t) const;
  void addKey(const Keyframe& k);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
