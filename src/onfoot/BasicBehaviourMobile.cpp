/*
 * Arbitrates between movement behaviours: update reads the input and feeds the animator, then the
 * fixed and late steps call the chosen behaviours through one selector. Behaviours steer that
 * choice through three pieces of state: the active code, the override list and the owner of the
 * temporary lock. onCreate() empties both lists, so a subscription made before it would be lost,
 * and the two steps do nothing unless it found the camera object.
 */
#include "onfoot/BasicBehaviourMobile.hpp"

#include <algorithm>

#include "onfoot/GenericBehaviour.hpp"
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Quat.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/World.hpp"

namespace {
constexpr float kAnimDamping = 0.1f;  // seconds, "H" and "V"
constexpr float kGroundTolerance = 0.2f;  // metres below the feet that still count as ground

// A behaviour that fails this test stays subscribed and is merely passed over.
bool acting(const GenericBehaviour& b) { return b.enabled() && b.gameObject().activeInHierarchy(); }
}  // namespace

void BasicBehaviourMobile::onCreate() {
  registeredBehaviours.clear();
  overridingBehaviours.clear();
  animator.bind(gameObject());
  platform::GameObject* cam = playerCamera.get();
  if (!cam) {
    platform::log::error("BasicBehaviourMobile on '{}': playerCamera is not set", gameObject().name);
    return;
  }
  orbitCamera = cam->getComponent<ThirdPersonOrbitCamBasicMobile>();
  rigidBody = gameObject().getComponent<platform::RigidBody>();
  // Triggers (the door-zone sensor) are not the body's shape.
  for (platform::Collider* c : gameObject().getComponents<platform::Collider>())
    if (!c->isTrigger()) {
      // Measured once, from the first solid collider; IsGrounded() takes x as the radius of its
      // probe.
      colliderExtents = c->bounds().extents;
      break;
    }
  usable_ = true;
}

ThirdPersonOrbitCamBasicMobile* BasicBehaviourMobile::GetCamScript() const { return orbitCamera.get(); }
platform::RigidBody* BasicBehaviourMobile::GetRigidBody() const { return rigidBody.get(); }

bool BasicBehaviourMobile::CanSprint() const {
  // Both lists are asked whether or not their behaviours are acting now, so a veto from an idle
  // one is enough.
  for (const auto& list : {&registeredBehaviours, &overridingBehaviours})
    for (const auto& ref : *list)
      if (const GenericBehaviour* b = ref.get(); b && !b->AllowSprint()) return false;
  return true;
}

bool BasicBehaviourMobile::IsSprinting() const { return sprintHeld && IsMoving() && CanSprint(); }

bool BasicBehaviourMobile::IsGrounded() const {
  const float r = colliderExtents.x;
  platform::PhysicsWorld* physics = world().service<platform::PhysicsWorld>();
  // Without a physics service or a measured collider the character counts as airborne.
  if (!physics || r <= 0) return false;
  // The sphere starts centred 2r up and travels r + 0.2, ending with its bottom 0.2 below the
  // feet. With r = 0.3 the centre goes from 0.6 to 0.1 and the bottom from 0.3 to -0.2.
  const platform::Vec3 origin = transform().position() + platform::Vec3::up() * (2.0f * r);
  platform::RaycastHit hit;
  return physics->sphereCast(origin, r, platform::Vec3::down(), hit, r + kGroundTolerance);
}

bool BasicBehaviourMobile::IsOverriding(const GenericBehaviour* behaviour) const {
  if (!behaviour) return !overridingBehaviours.empty();
  return std::any_of(overridingBehaviours.begin(), overridingBehaviours.end(),
                     [&](const auto& r) { return r.get() == behaviour; });
}

void BasicBehaviourMobile::SubscribeBehaviour(GenericBehaviour* behaviour) { registeredBehaviours.emplace_back(behaviour); }

void BasicBehaviourMobile::RegisterDefaultBehaviour(int code) { defaultBehaviourCode = activeBehaviourCode = code; }

void BasicBehaviourMobile::RegisterBehaviour(int code) {
  // Control is granted only while the default holds it. With default 1 active, registering 2 and
  // then 3 leaves 2 in control until it unregisters.
  if (activeBehaviourCode == defaultBehaviourCode) activeBehaviourCode = code;
}

void BasicBehaviourMobile::UnregisterBehaviour(int code) {
  if (activeBehaviourCode == code) activeBehaviourCode = defaultBehaviourCode;
}

bool BasicBehaviourMobile::OverrideWithBehaviour(GenericBehaviour* behaviour) {
  if (IsOverriding(behaviour)) return false;
  // The behaviour in control is told only when the first override arrives; a second one finds the
  // list filled and notifies nobody. The notice precedes the insertion, so IsOverriding() is still
  // false inside OnOverride().
  if (overridingBehaviours.empty())
    for (const auto& ref : registeredBehaviours)
      if (GenericBehaviour* b = ref.get(); b && acting(*b) && b->GetBehaviourCode() == activeBehaviourCode) {
        b->OnOverride();
        break;
      }
  overridingBehaviours.emplace_back(behaviour);
  return true;
}

bool BasicBehaviourMobile::RevokeOverridingBehaviour(GenericBehaviour* behaviour) {
  auto it = std::find_if(overridingBehaviours.begin(), overridingBehaviours.end(),
                         [&](const auto& r) { return r.get() == behaviour; });
  if (it == overridingBehaviours.end()) return false;
  overridingBehaviours.erase(it);
  return true;
}

void BasicBehaviourMobile::LockTempBehaviour(int code) {
  // Zero means unlocked, and a held lock stays with its first owner until that same code unlocks
  // it.
  if (tempLockOwner == 0) tempLockOwner = code;
}

void BasicBehaviourMobile::UnlockTempBehaviour(int code) {
  if (tempLockOwner == code) tempLockOwner = 0;
}

void BasicBehaviourMobile::Repositioning() {
  platform::RigidBody* body = rigidBody.get();
  if (!body || lastDirection.sqrLength() < 1e-10f) return;
  lastDirection.y = 0;
  if (lastDirection.sqrLength() < 1e-10f) return;  // straight up or down has no heading
  const platform::Quat target = platform::Quat::lookRotation(lastDirection, platform::Vec3::up());
  // Each step covers a fixed fraction of what remains: at 0.06 a 90 degree gap closes by 5.4
  // degrees, then by about 5.1.
  body->moveRotation(platform::Quat::slerp(body->rotation(), target, turnSmoothing));
}

void BasicBehaviourMobile::onUpdate() {
  horizontalInput = VirtualInputRegistry::GetAxis("Horizontal");
  verticalInput = VirtualInputRegistry::GetAxis("Vertical");
  const float dt = time().deltaTime;
  animator.SetFloat("H", horizontalInput, kAnimDamping, dt);
  animator.SetFloat("V", verticalInput, kAnimDamping, dt);
  sprintHeld = VirtualInputRegistry::GetButton(sprintButton);
  ThirdPersonOrbitCamBasicMobile* cam = orbitCamera.get();
  if (IsSprinting()) {
    sprintFovApplied = true;
    // Sent on every sprinting update, whereas the flag limits the reset to the one update in which
    // sprinting ends.
    if (cam) cam->SetFOV(sprintFOV);
  } else if (sprintFovApplied) {
    if (cam) cam->ResetFOV();
    sprintFovApplied = false;
  }
}

// A positive lock owner selects the subscribed behaviours even when overrides exist. The result
// reports only subscribed ones that ran; it is false on the override path, which is why
// onFixedUpdate() also checks that list.
template <class Fn>
bool BasicBehaviourMobile::runSelected(Fn call) {
  bool anyActive = false;
  if (tempLockOwner > 0 || overridingBehaviours.empty()) {
    // A behaviour may change the lists while it runs; walk a copy.
    const auto list = registeredBehaviours;
    for (const auto& ref : list)
      if (GenericBehaviour* b = ref.get(); b && acting(*b) && b->GetBehaviourCode() == activeBehaviourCode) {
        anyActive = true;
        call(*b);
      }
  } else {
    const auto list = overridingBehaviours;
    for (const auto& ref : list)
      if (GenericBehaviour* b = ref.get()) call(*b);
  }
  return anyActive;
}

void BasicBehaviourMobile::onFixedUpdate() {
  if (!usable_) return;
  const bool anyActive = runSelected([](GenericBehaviour& b) { b.LocalFixedUpdate(); });
  if (!anyActive && overridingBehaviours.empty()) {
    // With nobody in control, gravity comes back on and the body goes on turning toward its last
    // heading.
    if (platform::RigidBody* body = rigidBody.get()) body->setUseGravity(true);
    Repositioning();
  }
  animator.SetBool("Grounded", IsGrounded());
}

void BasicBehaviourMobile::onLateUpdate() {
  if (!usable_) return;
  runSelected([](GenericBehaviour& b) { b.LocalLateUpdate(); });
}
