/*
 * Turns the manager's stick input into facing, animator speed and jumps. Button presses are noted
 * in the frame update, while movement and jumping run in LocalFixedUpdate, movement first. The
 * animator's "Jump" flag doubles as the jump's state, and contact callbacks feed in through
 * touchingSurface and the friction of the capsule's private material.
 */
#include "onfoot/MoveBehaviourMobile.hpp"

#include <cmath>

#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Quat.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/World.hpp"

using platform::Vec3;

// Copies the settings only. Sharing material_ would let one character's jump change another's
// friction, so the copy makes its own in onStart, and its jump state starts clear.
MoveBehaviourMobile::MoveBehaviourMobile(const MoveBehaviourMobile& o)
    : GenericBehaviour(o),
      runSpeed(o.runSpeed),
      sprintSpeed(o.sprintSpeed),
      speedDampTime(o.speedDampTime),
      jumpButton(o.jumpButton),
      jumpHeight(o.jumpHeight),
      jumpIntertialForce(o.jumpIntertialForce) {}

void MoveBehaviourMobile::onStart() {
  BasicBehaviourMobile* m = manager();
  if (!m) return;
  m->GetAnim()->SetBool("Grounded", true);
  if (auto* capsule = gameObject().getComponent<platform::CapsuleCollider>()) {
    // The friction changes are the character's own: never write a material others share.
    material_ = std::make_shared<platform::PhysicsMaterial>(capsule->material ? *capsule->material
                                                                               : platform::PhysicsMaterial{});
    capsule->material = material_;
  }
  m->SubscribeBehaviour(this);
  m->RegisterDefaultBehaviour(behaviourCode);
}

void MoveBehaviourMobile::onUpdate() {
  BasicBehaviourMobile* m = manager();
  if (!m) return;
  // The press is latched because a physics step need not run in the same frame. While the latch is
  // set, further presses are ignored; landing clears it.
  if (!jumpRequested && VirtualInputRegistry::GetButtonDown(jumpButton) && m->IsCurrentBehaviour(behaviourCode) &&
      !m->IsOverriding())
    jumpRequested = true;
}

void MoveBehaviourMobile::LocalFixedUpdate() {
  BasicBehaviourMobile* m = manager();
  if (!m) return;
  ManageMovement(m->GetH(), m->GetV());
  ManageJump();
}

void MoveBehaviourMobile::ManageMovement(float h, float v) {
  BasicBehaviourMobile* m = manager();
  platform::RigidBody* body = m->GetRigidBody();
  if (m->IsGrounded()) {
    if (body) body->setUseGravity(true);
  } else if (!m->GetAnim()->GetBool("Jump") && body && body->velocity().y > 0) {
    // Rising off the ground without a jump, as after running over a bump, would make the character
    // float up.
    RemoveVerticalVelocity();
  }
  RotateTowardsInput(h, v);
  float dx = h, dy = v;
  // Keeps diagonals from being faster: (1, 1) has length 1.41 and is cut to 1, while (0.3, 0.4)
  // keeps its 0.5 and gives half of runSpeed.
  if (dx * dx + dy * dy > 1.0f) {
    const float len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
  }
  currentSpeed = std::sqrt(dx * dx + dy * dy) * runSpeed;
  // Sprinting replaces the stick's amount instead of scaling it, so a half-pushed stick also gives
  // the full sprintSpeed.
  if (m->IsSprinting()) currentSpeed = sprintSpeed;
  m->GetAnim()->SetFloat(speedParam, currentSpeed, speedDampTime, time().deltaTime);
}

Vec3 MoveBehaviourMobile::RotateTowardsInput(float h, float v) {
  BasicBehaviourMobile* m = manager();
  Vec3 forward;
  if (platform::GameObject* cam = m->playerCamera.get()) {
    forward = cam->transform().forward();
    // Flattened and normalized again so that looking up or down neither tilts the character nor
    // shortens the direction.
    forward.y = 0;
    forward = forward.normalized();
  }
  // The forward vector turned 90 degrees about the vertical: (0, 0, 1) gives (1, 0, 0).
  const Vec3 right{forward.z, 0, -forward.x};
  const Vec3 target = forward * v + right * h;
  // The length test keeps a zero vector, which has no direction, out of lookRotation. Without a
  // camera the target is zero and the facing stays as it is.
  if (m->IsMoving() && target.sqrLength() >= 1e-10f) {
    if (platform::RigidBody* body = m->GetRigidBody())
      body->moveRotation(platform::Quat::slerp(body->rotation(), platform::Quat::lookRotation(target), m->turnSmoothing));
    m->SetLastDirection(target);
  }
  if (!(std::fabs(h) > 0.9f || std::fabs(v) > 0.9f)) m->Repositioning();
  return target;
}

void MoveBehaviourMobile::RemoveVerticalVelocity() {
  if (platform::RigidBody* body = manager()->GetRigidBody()) {
    Vec3 vel = body->velocity();
    vel.y = 0;
    body->setVelocity(vel);
  }
}

void MoveBehaviourMobile::ManageJump() {
  BasicBehaviourMobile* m = manager();
  AnimatorLink* anim = m->GetAnim();
  platform::RigidBody* body = m->GetRigidBody();
  const Vec3 gravity = platform::PhysicsWorld::of(world()).gravity();
  // Take-off and flight are separate branches, so the airborne push and the landing test begin no
  // earlier than the step after take-off.
  if (jumpRequested && !anim->GetBool("Jump") && m->IsGrounded()) {
    m->LockTempBehaviour(behaviourCode);
    anim->SetBool("Jump", true);
    if (anim->GetFloat(speedParam) > 0.1f) {
      setFriction(0);
      RemoveVerticalVelocity();
      // Speed needed to rise jumpHeight, v = sqrt(2gh): with gravity 9.81 and height 1.5 it is
      // about 5.4 m/s. Vertical speed was cleared just before so that the height does not depend
      // on it, and VelocityChange leaves mass out.
      const float velocity = std::sqrt(2.0f * std::fabs(gravity.y) * jumpHeight);
      if (body) body->addForce(Vec3::up() * velocity, platform::ForceMode::VelocityChange);
    }
  } else if (anim->GetBool("Jump")) {
    // The push stops on contact, so the character isn't pressed into a wall. With the default
    // settings and gravity 9.81 it is 10 x 9.81 x 2, about 196 m/s^2.
    if (!m->IsGrounded() && !touchingSurface && m->GetTempLockStatus() && body)
      body->addForce(transform().forward() * (jumpIntertialForce * gravity.length() * sprintSpeed),
                     platform::ForceMode::Acceleration);
    // The body can still count as grounded just after take-off; requiring downward speed keeps the
    // jump from ending there.
    if (body && body->velocity().y < 0 && m->IsGrounded()) {
      anim->SetBool("Grounded", true);
      setFriction(kNormalFriction);
      jumpRequested = false;
      anim->SetBool("Jump", false);
      m->UnlockTempBehaviour(behaviourCode);
    }
  }
}

void MoveBehaviourMobile::onContactStay(const platform::Collision& c) {
  touchingSurface = true;
  BasicBehaviourMobile* m = manager();
  // A normal this close to horizontal means a wall: without friction the character slides along it
  // instead of sticking. A level floor has a normal y of 1 and keeps its friction.
  if (m && m->IsCurrentBehaviour(behaviourCode) && !c.contacts.empty() && c.contacts[0].normal.y <= 0.1f)
    setFriction(0);
}

void MoveBehaviourMobile::onContactExit(const platform::Collision&) {
  touchingSurface = false;
  setFriction(kNormalFriction);
}

void MoveBehaviourMobile::setFriction(float f) {
  if (!material_) return;
  material_->dynamicFriction = f;
  material_->staticFriction = f;
}
