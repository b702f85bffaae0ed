/*
 * Moves the rider between riding, parked and crashed. Contacts and outside code only set the flags
 * dislodged and onBike; onUpdate compares each with its value of the frame before and starts the
 * matching change once. A crash swaps the bike's colliders, makes the ragdoll and starts
 * ResetAfterCrash, which later clears dislodged so that the next onUpdate undoes the crash through
 * crashCleared. Mounting and parking take many frames and so run as sequences.
 */
#include "rider/MotoStatus.hpp"

#include <cmath>

#include "ads/AdManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {
// The template is scaled to the rider's size before each copy.
constexpr float kRagdollScale = 1.16f;
constexpr double kResetDelay = 3.8;     // s from the crash to the rider back on the bike
// The advert thus comes 3.8 + 5.82 = 9.62 s after the crash.
constexpr double kAdvertDelay = 5.82;   // s from then to the advert
constexpr double kControllerDelay = 0.25;
constexpr float kBlendRate = 5;         // 1/s: mount and park blends take 0.2 s
constexpr float kParkRoll = 5;          // degrees on the stand
}  // namespace

void MotoStatus::onStart() {
  motoController = gameObject().getComponent<MotoController>();
  bikeBody = gameObject().getComponent<platform::RigidBody>();
  startSequence(MountOrPark(onBike ? 1 : 0));
  adManager = scene().findObjectOfType<AdManager>();
}

void MotoStatus::onContactEnter(const platform::Collision& collision) {
  // Only loose bodies are let off: a kinematic body counts as an obstacle whatever its mass, and a
  // contact without a rigid body goes straight to the speed test. A body of exactly knockAsideMass
  // is already heavy enough to crash into.
  if (const platform::RigidBody* other = collision.rigidbody;
      other && !other->isKinematic() && other->mass() < knockAsideMass)
    return;
  // Only the flag is set here, so several hard contacts before the next onUpdate still make one
  // crash and one ragdoll.
  if (collision.relativeVelocity.length() > impactThreshold && ragdollTemplate) dislodged = true;
}

void MotoStatus::onUpdate() {
  if (dislodged != prevDislodged) {
    if (dislodged)
      crashed();
    else
      crashCleared();
  }
  prevDislodged = dislodged;
  // While the rider is thrown off, a change of onBike selects parking, whichever way it went.
  if (onBike != prevOnBike) startSequence(MountOrPark(onBike && !dislodged ? 1 : 0));
  prevOnBike = onBike;
  // Off the bike, thrown or parked, there is nothing to do stunts with: the bike's step, which
  // shows the stunt panel again at walking pace, is off by then or soon (the delayed variant).
  if (dislodged || !onBike)
    if (MotoController* m = motoController.get())
      if (GameObject* panel = m->botaomanobras.get(); panel && panel->activeSelf()) panel->setActive(false);
}

void MotoStatus::setWheelCollidersEnabled(bool on) {
  MotoController* m = motoController.get();
  if (!m) return;
  for (GameObject* wheel : {m->motoGeometry.fPhysicsWheel.get(), m->motoGeometry.rPhysicsWheel.get()})
    if (wheel)
      if (auto* c = wheel->getComponent<platform::Collider>()) c->setEnabled(on);
}

void MotoStatus::crashed() {
  MotoController* m = motoController.get();
  // With crash colliders to lie on, the bike can lose its wheels and controller at once; without
  // them the wheel colliders stay on and the controller stops 0.25 s later.
  if (GameObject* group = inactiveColliders.get()) {
    setWheelCollidersEnabled(false);
    group->setActive(true);
    if (m) m->setEnabled(false);
  } else {
    startSequence(SetControllerEnabledLater(false));
  }
  // The wreck turns about the middle of its chassis box instead of the riding centre of mass,
  // which crashCleared puts back.
  if (m && m->rb)
    if (auto* box = m->gameObject().getComponent<platform::BoxCollider>()) m->rb->setCenterOfMass(box->center());
  if (GameObject* t = ragdollTemplate.get()) {
    t->transform().setLocalScale({kRagdollScale, kRagdollScale, kRagdollScale});
    GameObject& copy = scene().instantiate(*t);
    // The template waits inactive in the scene; its copy takes part.
    copy.setActive(true);
    // Set before the signal, so that a listener reading instantiatedRagdoll finds the new copy.
    instantiatedRagdoll = &copy;
    ragdollChanged.invoke(&copy);
  }
  startSequence(ResetAfterCrash());
  platform::log::game("resetar o jogo e chamar um anuncio");
}

void MotoStatus::crashCleared() {
  MotoController* m = motoController.get();
  if (GameObject* group = inactiveColliders.get()) {
    setWheelCollidersEnabled(true);
    group->setActive(false);
    if (m) m->setEnabled(true);
  } else {
    startSequence(SetControllerEnabledLater(true));
  }
  if (m && m->rb) m->rb->setCenterOfMass(m->centerOfMassOffset);
  if (GameObject* r = instantiatedRagdoll.get()) {
    // RiderGear answers this by taking its pieces off the ragdoll's bones, so it has to come
    // before the destroy.
    ragdollChanged.invoke(nullptr);
    scene().destroy(*r);
  }
  instantiatedRagdoll = nullptr;
}

platform::Sequence MotoStatus::ResetAfterCrash() {
  co_await platform::waitSeconds(kResetDelay);
  dislodged = false;
  if (GameObject* p = paymotos.get()) p->setActive(true);
  co_await platform::waitSeconds(kAdvertDelay);
  if (AdManager* ads = adManager.get()) ads->WatchAd0();
  platform::log::game("Reset Position");
}

platform::Sequence MotoStatus::SetControllerEnabledLater(bool toggle) {
  co_await platform::waitSeconds(kControllerDelay);
  // The controller is looked up after the wait, since it may have gone in the meantime.
  if (MotoController* m = motoController.get()) m->setEnabled(toggle);
}

// Any instruction other than 0 or 1 ends at once without effect.
platform::Sequence MotoStatus::MountOrPark(int instruction) {
  platform::Transform& self = transform();
  if (instruction == 1) {
    float t = 0;
    // Runs until t is past 1: frames of 0.05 s give 0.25, 0.5, 0.75, 1 and 1.25, and the clamp
    // makes the last pass a full blend to zero roll. Heading and pitch are read afresh each frame
    // and kept.
    while (!(t > 1)) {
      t += kBlendRate * time().deltaTime;
      const Vec3 e = self.eulerAngles();
      self.setRotation(Quat::lerp(self.rotation(), Quat::euler(e.x, e.y, 0), platform::clamp01(t)));
      co_await platform::nextFrame();
    }
    // The controller and the body's freedom come back only once the bike is upright.
    if (MotoController* m = motoController.get()) m->setEnabled(true);
    if (platform::RigidBody* b = bikeBody.get()) b->setConstraints(platform::RigidbodyConstraints::None);
  } else if (instruction == 0) {
    float t = 0;
    while (!(t > 1)) {
      t += kBlendRate * time().deltaTime;
      // instruction is 0 here, so the axis is simply -t, sweeping from the middle to one side. The
      // controller is switched off only after the sweep.
      if (MotoController* m = motoController.get()) m->customSteerAxis = -std::fabs(static_cast<float>(instruction) - t);
      co_await platform::nextFrame();
    }
    if (MotoController* m = motoController.get()) m->setEnabled(false);
    co_await platform::waitSeconds(1);
    float l = 0;
    while (!(l > 1)) {
      l += kBlendRate * time().deltaTime;
      const Vec3 e = self.eulerAngles();
      self.setRotation(Quat::euler(e.x, e.y, l * kParkRoll));
      co_await platform::nextFrame();
    }
    const Vec3 e = self.eulerAngles();
    // The loop overshoots: a last l of 1.25 would leave 6.25 degrees, so the exact angle is set
    // before the body is frozen in it.
    self.setRotation(Quat::euler(e.x, e.y, kParkRoll));
    if (platform::RigidBody* b = bikeBody.get()) b->setConstraints(platform::RigidbodyConstraints::FreezeAll);
  }
}

}  // namespace TarvoScripts
