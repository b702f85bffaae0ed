#pragma once
// Turns `constrainedObject` so that its local `aimAxis` points at its sources (the weighted
// mean of their positions), by at most maxAngle degrees from the animated pose.
//
//   auto& look = headIK.addComponent<MultiAimConstraint>();
//   look.constrainedObject = headBone;
//   look.aimAxis = Vec3::forward();
//   look.sources = {{lookTarget, 1.0f}};
#include <vector>

#include "platform/animation/MultiParentConstraint.hpp"

namespace platform {

class MultiAimConstraint : public RigConstraint {
 public:
  Ref<GameObject> constrainedObject;
  std::vector<WeightedSource> sources;
  Vec3 aimAxis = Vec3::forward();  // in the constrained object's own axes
  float maxAngle = 180.0f;          // degrees, 0..180

  MultiAimConstraint() = default;
  MultiAimConstraint(const MultiAimConstraint&) = default;
  void evaluate(float weight) override;
};

}  // namespace platform
