#pragma once
// Base of the rig constraints (TwoBoneIKConstraint, MultiParentConstraint, MultiAimConstraint).
// A constraint sits on an object below a Rig; after the animators have posed the bones, the
// rig runs its constraints in hierarchy order, each pulling its bones toward its targets by
// weight() x the rig's weight. A weight is limited to 0..1 when set; 0 leaves the animated pose.
#include "platform/scene/Component.hpp"

namespace platform {

class RigConstraint : public Component {
 public:
  float weight() const { return weight_; }
  void setWeight(float w);
  // Applies the constraint with the given effective weight (0..1).
  virtual void evaluate(float weight) = 0;

 protected:
  RigConstraint() = default;
  RigConstraint(const RigConstraint&) = default;

 private:
  float weight_ = 1.0f;
};

}  // namespace platform
