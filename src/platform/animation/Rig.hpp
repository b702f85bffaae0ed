#pragma once
// A group of rig constraints: every enabled RigConstraint on this object and its descendants.
//
//   GameObject& rigObject = scene.createObject("Rig 1", &rider);
//   auto& rig = rigObject.addComponent<Rig>();
//   auto& ik = scene.createObject("RightHandIK", &rigObject).addComponent<TwoBoneIKConstraint>();
//   rig.setWeight(0.5f);   // halves every constraint below it
//
// Rigs run in the frame's animation step, after every Animator, in the order they were
// enabled; their constraints run in hierarchy order (depth first), so a hip constraint placed
// before the feet moves the body before the feet are put back on their targets.
#include <vector>

#include "platform/scene/Component.hpp"

namespace platform {

class RigConstraint;

class Rig : public Component {
 public:
  Rig() = default;
  Rig(const Rig& o) : Component(o), weight_(o.weight_) {}

  float weight() const { return weight_; }
  void setWeight(float w);  // limited to 0..1

  void onEnable() override;
  void onDisable() override;

  // Runs every active constraint below this object with weight x rig weight.
  void evaluate();
  std::vector<RigConstraint*> constraints() const;

 private:
  float weight_ = 1.0f;
};

}  // namespace platform
