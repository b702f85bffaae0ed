/*
 * Polls the aim control and starts delayed sequences that enter or leave aiming, using the
 * manager's override list to gain and give up control. While this behaviour is listed and no
 * temporary lock holds, the manager's fixed step hands the shoulder offsets to the camera and its
 * late step turns the body.
 */
#include "onfoot/AimBehaviourBasicMobile.hpp"

#include <cmath>

#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Quat.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/ImmediateGui.hpp"

using platform::Vec3;

void AimBehaviourBasicMobile::onUpdate() {
  BasicBehaviourMobile* m = manager();
  if (!m) return;
  const float input = VirtualInputRegistry::GetAxisRaw(aimButton);
  if (input != 0 && !aiming)
    startSequence(AimOnSequence());
  else if (aiming && input == 0)
    startSequence(AimOffSequence());
  sprintAllowed = !aiming;
  if (aiming && VirtualInputRegistry::GetButtonDown(shoulderButton)) {
    aimCamOffset.x = -aimCamOffset.x;
    aimPivotOffset.x = -aimPivotOffset.x;
  }
  m->GetAnim()->SetBool("Aim", aiming);
}

platform::Sequence AimBehaviourBasicMobile::AimOnSequence() {
  co_await platform::waitSeconds(0.05);
  BasicBehaviourMobile* m = manager();
  // The manager is fetched again after each wait, as it may be gone by then. Another behaviour's
  // temporary lock, or an override already in place, ends the sequence before aiming starts.
  if (!m || m->GetTempLockStatus(behaviourCode) || m->IsOverriding(this)) co_return;
  aiming = true;
  // The shoulder button flips the sign of x, so a new aim goes back to the positive side: -0.5
  // becomes 0.5.
  aimCamOffset.x = std::fabs(aimCamOffset.x);
  aimPivotOffset.x = std::fabs(aimPivotOffset.x);
  co_await platform::waitSeconds(0.1);
  if ((m = manager())) {
    m->GetAnim()->SetFloat(speedParam, 0);
    m->OverrideWithBehaviour(this);
  }
}

platform::Sequence AimBehaviourBasicMobile::AimOffSequence() {
  // Cleared before the waits so that LocalFixedUpdate() stops sending shoulder offsets; otherwise
  // it would overwrite the camera reset below, since the override is revoked only afterwards.
  aiming = false;
  co_await platform::waitSeconds(0.3);
  BasicBehaviourMobile* m = manager();
  if (ThirdPersonOrbitCamBasicMobile* cam = m ? m->GetCamScript() : nullptr) {
    cam->ResetTargetOffsets();
    cam->ResetMaxVerticalAngle();
  }
  co_await platform::waitSeconds(0.05);
  if ((m = manager())) m->RevokeOverridingBehaviour(this);
}

void AimBehaviourBasicMobile::LocalFixedUpdate() {
  BasicBehaviourMobile* m = manager();
  if (aiming && m && m->GetCamScript()) m->GetCamScript()->SetTargetOffsets(aimPivotOffset, aimCamOffset);
}

void AimBehaviourBasicMobile::LocalLateUpdate() { TurnWithCamera(); }

void AimBehaviourBasicMobile::TurnWithCamera() {
  BasicBehaviourMobile* m = manager();
  if (!m || !m->GetCamScript()) return;
  Vec3 forward;
  if (platform::GameObject* cam = m->playerCamera.get()) {
    forward = cam->transform().forward();
    forward.y = 0;
    forward = forward.normalized();
  }
  const platform::Quat target = platform::Quat::euler(0, m->GetCamScript()->GetH(), 0);
  const platform::Quat current = transform().rotation();
  // The rate grows with the remaining angle: 90 degrees at 0.15 gives 13.5 per second, so a 0.02 s
  // frame covers 0.27 of the turn.
  const float rate = platform::Quat::angle(current, target) * aimTurnSmoothing;
  m->SetLastDirection(forward);
  transform().setRotation(platform::Quat::slerp(current, target, rate * time().deltaTime));
}

void AimBehaviourBasicMobile::onGui() {
  BasicBehaviourMobile* m = manager();
  const platform::Texture* tex = crosshair.get();
  if (!tex || !m || !m->GetCamScript() || m->GetCamScript()->GetCurrentPivotMagnitude(aimPivotOffset) >= 0.05f) return;
  const platform::Vec2 screen = platform::Canvas::screenSize(world());
  const float left = static_cast<float>(static_cast<int>(screen.x) / 2) - tex->width * 0.5f;
  const float top = static_cast<float>(static_cast<int>(screen.y) / 2) - tex->height * 0.5f;
  world().ensure<platform::ImmediateGui>().drawTexture(
      {left, top, static_cast<float>(tex->width), static_cast<float>(tex->height)}, *tex);
}
