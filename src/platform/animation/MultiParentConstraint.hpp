#pragma once
// Moves `constrainedObject` as if it were a child of its sources: each source carries it with
// the offset the two had when the constraint first ran (with maintainOffset), and several
// sources mix by their weights.
//
//   auto& hips = hipIK.addComponent<MultiParentConstraint>();
//   hips.constrainedObject = hipBone;
//   hips.sources = {{hipTarget, 1.0f}};
#include <vector>

#include "platform/animation/RigConstraint.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

struct WeightedSource {
  Ref<GameObject> object;
  float weight = 1.0f;
};

class MultiParentConstraint : public RigConstraint {
 public:
  Ref<GameObject> constrainedObject;
  std::vector<WeightedSource> sources;
  bool maintainOffset = true;
  bool constrainPosition = true;
  bool constrainRotation = true;

  MultiParentConstraint() = default;
  MultiParentConstraint(const MultiParentConstraint& o)
      : RigConstraint(o), constrainedObject(o.constrainedObject), sources(o.sources), maintainOffset(o.maintainOffset),
        constrainPosition(o.constrainPosition), constrainRotation(o.constrainRotation) {}
  void evaluate(float weight) override;
  // Takes the offsets again from the current pose at the next evaluation.
  void resetOffsets() { offsets_.clear(); }

 private:
  struct Offset {
    Vec3 position;
    Quat rotation;
  };
  std::vector<Offset> offsets_;
};

}  // namespace platform
