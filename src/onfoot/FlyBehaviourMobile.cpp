/*
 * Toggles flight on a button press and, while it holds the manager's active code, pushes the body
 * along the camera's view and turns it that way. Update changes the state: gravity, registration
 * and the "Fly" flag. The manager's fixed step then calls LocalFixedUpdate(), which sets the
 * camera's vertical limit and applies force and rotation.
 */
#include "onfoot/FlyBehaviourMobile.hpp"

#include <cmath>

#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Quat.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/GameObject.hpp"

using platform::Vec3;

namespace {
constexpr int kUpright = 1;  // the capsule's local Y
constexpr int kLying = 2;    // its local Z, along the flight
}  // namespace

void FlyBehaviourMobile::onStart() {
  capsule = gameObject().getComponent<platform::CapsuleCollider>();
  if (BasicBehaviourMobile* m = manager()) m->SubscribeBehaviour(this);
}

void FlyBehaviourMobile::setCapsuleLying(bool lying) {
  platform::CapsuleCollider* c = capsule.get();
  const int axis = lying ? kLying : kUpright;
  if (c && c->direction() != axis) c->setDirection(axis);
}

void FlyBehaviourMobile::onUpdate() {
  BasicBehaviourMobile* m = manager();
  if (!m) return;
  // A lock held by the default behaviour does not block the toggle and is released below; another
  // owner's lock does, and so does an override.
  if (VirtualInputRegistry::GetButtonDown(flyButton) && !m->IsOverriding() &&
      !m->GetTempLockStatus(m->GetDefaultBehaviour())) {
    flying = !flying;
    m->UnlockTempBehaviour(m->GetDefaultBehaviour());
    if (platform::RigidBody* body = m->GetRigidBody()) body->setUseGravity(!flying);
    if (flying) {
      m->RegisterBehaviour(behaviourCode);
    } else {
      setCapsuleLying(false);
      if (ThirdPersonOrbitCamBasicMobile* cam = m->GetCamScript()) cam->ResetTargetOffsets();
      m->UnregisterBehaviour(behaviourCode);
    }
  }
  // Registration succeeds only while the default is in control, so a refused request clears
  // `flying` in the same update.
  flying = flying && m->IsCurrentBehaviour(behaviourCode);
  m->GetAnim()->SetBool("Fly", flying);
}

void FlyBehaviourMobile::OnOverride() { setCapsuleLying(false); }

void FlyBehaviourMobile::LocalFixedUpdate() {
  BasicBehaviourMobile* m = manager();
  if (!m) return;
  if (ThirdPersonOrbitCamBasicMobile* cam = m->GetCamScript()) cam->SetMaxVerticalAngle(flyMaxVerticalAngle);
  ManageFlight(m->GetH(), m->GetV());
}

void FlyBehaviourMobile::ManageFlight(float h, float v) {
  // Not tested for null here or in RotateTowardsInput(): LocalFixedUpdate() has done so, and a new
  // caller must too.
  BasicBehaviourMobile* m = manager();
  const Vec3 direction = RotateTowardsInput(h, v);
  const float factor = m->IsSprinting() ? sprintFactor : 1.0f;
  if (platform::RigidBody* body = m->GetRigidBody())
    body->addForce(direction * (flySpeed * 100.0f * factor), platform::ForceMode::Acceleration);
}

Vec3 FlyBehaviourMobile::RotateTowardsInput(float h, float v) {
  BasicBehaviourMobile* m = manager();
  Vec3 forward;
  if (platform::GameObject* cam = m->playerCamera.get()) forward = cam->transform().forward().normalized();
  // The view direction turned a quarter about the vertical: forward (0, 0, 1) gives right (1, 0,
  // 0). With y at 0, sideways input adds no climb.
  const Vec3 right{forward.z, 0, -forward.x};
  const Vec3 target = forward * v + right * h;
  if (m->IsMoving() && target.sqrLength() >= 1e-10f) {
    if (platform::RigidBody* body = m->GetRigidBody())
      body->moveRotation(platform::Quat::slerp(body->rotation(), platform::Quat::lookRotation(target), m->turnSmoothing));
    m->SetLastDirection(target);
  }
  // Input up to 0.1 on both axes counts as rest: the capsule stands up and the body levels out
  // toward its last heading.
  if (std::fabs(h) > 0.1f || std::fabs(v) > 0.1f) {
    setCapsuleLying(true);
  } else {
    m->Repositioning();
    setCapsuleLying(false);
  }
  return target;
}
