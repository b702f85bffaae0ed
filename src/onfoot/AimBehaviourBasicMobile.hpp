#pragma once
#include <string>

#include "onfoot/GenericBehaviour.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/Texture.hpp"

// Over-the-shoulder aiming while the aim control is held: overrides whatever behaviour is in
// control, moves the orbit camera to a shoulder pivot, turns the body with the camera and draws
// the crosshair once the camera has settled. It never subscribes: it acts only while in the
// manager's override list.
class AimBehaviourBasicMobile : public GenericBehaviour {
 public:
  std::string aimButton = "Aim";
  std::string shoulderButton = "Aim Shoulder";
  platform::TexturePtr crosshair;  // none: no crosshair
  float aimTurnSmoothing = 0.15f;  // per degree of remaining angle, per second
  platform::Vec3 aimPivotOffset{0.5f, 1.2f, 0};
  platform::Vec3 aimCamOffset{0, 0.4f, -0.7f};

  AimBehaviourBasicMobile() { behaviourCode = codeOf<AimBehaviourBasicMobile>(); }

  bool isAiming() const { return aiming; }

  void onUpdate() override;
  void onGui() override;
  void LocalFixedUpdate() override;
  void LocalLateUpdate() override;

 private:
  platform::Sequence AimOnSequence();
  platform::Sequence AimOffSequence();
  void TurnWithCamera();

  bool aiming = false;
};
