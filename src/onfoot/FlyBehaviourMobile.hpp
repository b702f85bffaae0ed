#pragma once
#include <string>

#include "onfoot/GenericBehaviour.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class CapsuleCollider;
}

// Free flight, toggled by the fly control: takes control from the move behaviour, switches
// gravity off and pushes the body along the camera-relative input, camera pitch included. The
// capsule lies along the flight while the character moves and stands up when it hovers.
class FlyBehaviourMobile : public GenericBehaviour {
 public:
  std::string flyButton = "Fly";
  float flySpeed = 4.0f;      // the push is flySpeed x 100 m/s^2 per unit of input
  float sprintFactor = 2.0f;  // push multiplier while sprinting
  float flyMaxVerticalAngle = 60.0f;  // degrees, camera pitch limit while flying

  FlyBehaviourMobile() { behaviourCode = codeOf<FlyBehaviourMobile>(); }

  bool isFlying() const { return flying; }

  void onStart() override;
  void onUpdate() override;
  void LocalFixedUpdate() override;
  void OnOverride() override;

 private:
  void ManageFlight(float h, float v);
  platform::Vec3 RotateTowardsInput(float h, float v);
  void setCapsuleLying(bool lying);

  bool flying = false;
  platform::Ref<platform::CapsuleCollider> capsule;
};
