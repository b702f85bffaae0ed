#pragma once
#include <string>
#include <vector>

#include "onfoot/AnimatorLink.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class RigidBody;
}
class GenericBehaviour;
class ThirdPersonOrbitCamBasicMobile;

// The on-foot character's behaviour manager. It reads the move input, feeds the animator, keeps
// the body facing its last direction, answers whether the character is grounded and sprinting,
// and decides which behaviour acts: the one whose code is active (the default when none took
// control), unless behaviours override it (aiming); a temporary lock (a jump) keeps the
// behaviour in control acting even against an override.
class BasicBehaviourMobile : public platform::Component {
 public:
  platform::Ref<platform::GameObject> playerCamera;  // carries the orbit camera; required
  float turnSmoothing = 0.06f;  // fraction 0..1 of the remaining turn per physics step
  float sprintFOV = 100.0f;     // degrees
  std::string sprintButton = "Sprint";

  AnimatorLink* GetAnim() { return &animator; }
  ThirdPersonOrbitCamBasicMobile* GetCamScript() const;
  platform::RigidBody* GetRigidBody() const;
  float GetH() const { return horizontalInput; }
  float GetV() const { return verticalInput; }
  int GetDefaultBehaviour() const { return defaultBehaviourCode; }
  void SetLastDirection(const platform::Vec3& d) { lastDirection = d; }
  platform::Vec3 GetLastDirection() const { return lastDirection; }
  int GetActiveBehaviour() const { return activeBehaviourCode; }

  bool IsMoving() const { return horizontalInput != 0 || verticalInput != 0; }
  bool IsHorizontalMoving() const { return horizontalInput != 0; }
  bool CanSprint() const;
  virtual bool IsSprinting() const;
  bool IsGrounded() const;
  bool IsCurrentBehaviour(int code) const { return activeBehaviourCode == code; }
  bool IsOverriding(const GenericBehaviour* behaviour = nullptr) const;
  bool GetTempLockStatus(int code = 0) const { return tempLockOwner != 0 && tempLockOwner != code; }

  void SubscribeBehaviour(GenericBehaviour* behaviour);
  void RegisterDefaultBehaviour(int code);
  void RegisterBehaviour(int code);
  void UnregisterBehaviour(int code);
  bool OverrideWithBehaviour(GenericBehaviour* behaviour);
  bool RevokeOverridingBehaviour(GenericBehaviour* behaviour);
  void LockTempBehaviour(int code);
  void UnlockTempBehaviour(int code);
  void Repositioning();

  // False when creation stopped for want of the camera, the body or the collider.
  bool usable() const { return usable_; }

  void onCreate() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onLateUpdate() override;

 private:
  // The behaviours that act now (see the class comment): subscribed ones in control, or the
  // overriding ones.
  template <class Fn>
  bool runSelected(Fn call);

  float horizontalInput = 0;
  float verticalInput = 0;
  int activeBehaviourCode = 0;
  int defaultBehaviourCode = 0;
  int tempLockOwner = 0;
  platform::Vec3 lastDirection;
  AnimatorLink animator;
  platform::Ref<ThirdPersonOrbitCamBasicMobile> orbitCamera;
  platform::Ref<platform::RigidBody> rigidBody;
  bool sprintHeld = false;
  bool sprintFovApplied = false;
  std::vector<platform::Ref<GenericBehaviour>> registeredBehaviours;
  std::vector<platform::Ref<GenericBehaviour>> overridingBehaviours;
  platform::Vec3 colliderExtents;
  bool usable_ = false;
};
