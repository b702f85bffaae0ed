#pragma once
#include <memory>
#include <string>

#include "onfoot/GenericBehaviour.hpp"
#include "platform/core/Vec3.hpp"

namespace platform {
class CapsuleCollider;
struct PhysicsMaterial;
}

// The on-foot character's default behaviour: walk, run and sprint toward the camera-relative
// stick direction (the animator's "Speed" drives the stride), and jump. A running jump throws
// the body up and pushes it forward in the air with friction off; a standing jump only plays.
// The jump holds the manager's temporary lock from take-off to landing.
class MoveBehaviourMobile : public GenericBehaviour {
 public:
  float runSpeed = 1.0f;        // "Speed" at full stick
  float sprintSpeed = 2.0f;     // "Speed" while sprinting; also scales the airborne push
  float speedDampTime = 0.1f;   // seconds
  std::string jumpButton = "Jump";
  float jumpHeight = 1.5f;           // metres the take-off velocity is computed for
  float jumpIntertialForce = 10.0f;  // airborne push, in multiples of gravity x sprintSpeed

  static constexpr float kNormalFriction = 0.6f;

  MoveBehaviourMobile() { behaviourCode = codeOf<MoveBehaviourMobile>(); }
  MoveBehaviourMobile(const MoveBehaviourMobile& o);

  bool jumpPending() const { return jumpRequested; }
  bool touching() const { return touchingSurface; }
  float speedValue() const { return currentSpeed; }

  void onStart() override;
  void onUpdate() override;
  void LocalFixedUpdate() override;
  void onContactEnter(const platform::Collision& c) override { onContactStay(c); }
  void onContactStay(const platform::Collision& c) override;
  void onContactExit(const platform::Collision& c) override;

 private:
  void ManageMovement(float h, float v);
  platform::Vec3 RotateTowardsInput(float h, float v);
  void RemoveVerticalVelocity();
  void ManageJump();
  void setFriction(float f);

  float currentSpeed = 0;
  bool jumpRequested = false;
  bool touchingSurface = false;
  std::shared_ptr<platform::PhysicsMaterial> material_;  // the capsule's own copy
};
