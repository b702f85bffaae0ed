#pragma once
// Bends a chain of three bones (root, mid, tip: upper arm, forearm, hand) so that the tip
// reaches `target`, the mid joint bending toward `hint`. Out of reach, the chain straightens
// toward the target. The tip also takes the target's rotation by targetRotationWeight.
//
//   auto& ik = obj.addComponent<TwoBoneIKConstraint>();
//   ik.root = upperArm; ik.mid = foreArm; ik.tip = hand; ik.target = grip; ik.hint = elbowHint;
#include "platform/animation/RigConstraint.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class TwoBoneIKConstraint : public RigConstraint {
 public:
  Ref<GameObject> root, mid, tip;
  Ref<GameObject> target;
  Ref<GameObject> hint;  // may be empty: the chain keeps its bending plane
  float targetPositionWeight = 1.0f;
  float targetRotationWeight = 1.0f;
  float hintWeight = 1.0f;

  TwoBoneIKConstraint() = default;
  TwoBoneIKConstraint(const TwoBoneIKConstraint&) = default;
  void evaluate(float weight) override;
};

}  // namespace platform
