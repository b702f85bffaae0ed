/*
 * Updates the rider's visibility and animator every frame, then, while he is on the bike, on the
 * ground and not thrown off, checks the playing clip for a change. Clip changes and ToggleMount
 * start sequences that spread a weight change over several frames, one step per frame. MotoStatus
 * carries the shared flags: ToggleMount flips onBike, and onUpdate clears dislodged.
 */
#include "rider/MotoAnimController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

using platform::GameObject;
using platform::TwoBoneIKConstraint;

namespace {
constexpr float kCooldown = 1.5f;         // s between two mounts or dismounts
constexpr float kStandingSpeed = 0.1f;    // m/s forward, at most, to get off or on
constexpr float kBlendRate = 3;           // 1/s: a blend takes about a third of a second

// Gives null both for an empty reference and for an object without the constraint, so callers need
// only one test.
TwoBoneIKConstraint* twoBone(const platform::Ref<GameObject>& g) {
  return g ? g->getComponent<TwoBoneIKConstraint>() : nullptr;
}
}  // namespace

// The distance from t to offset, capped at 1, is stretched to -0.05..1.05, so the ends overshoot
// slightly. With offset 0, t 0.5 gives 0.5 and t 1 gives 1.05; the cap keeps 1.05 when the last
// step carries t to 1.02.
float MotoAnimController::blendWeight(int offset, float t) {
  return std::min(std::fabs(static_cast<float>(offset) - t), 1.0f) * 1.1f - 0.05f;
}

void MotoAnimController::onStart() {
  motoController = scene().findObjectOfType<MotoController>();
  motoStatus = scene().findObjectOfType<MotoStatus>();
  if (hipIK)
    if (platform::Transform* p = hipIK->transform().parent()) rig = p->gameObject().getComponent<platform::Rig>();
  if (externalCharacter && motoStatus) externalCharacter->setActive(!motoStatus->onBike);
  animator = gameObject().getComponent<platform::Animator>();
  // The peg constraint starts without pull; a blend has to raise it.
  if (TwoBoneIKConstraint* foot = twoBone(leftFootIK)) foot->setWeight(0);
}

// Without a bike or its body the speed reads 0, which ToggleMount takes as standing.
float MotoAnimController::forwardSpeed() const {
  MotoController* m = motoController.get();
  if (!m || !m->rb) return 0;
  return m->transform().inverseTransformDirection(m->rb->velocity()).z;
}

void MotoAnimController::ToggleMount() {
  MotoStatus* status = motoStatus.get();
  if (!status || !characterGeometry || !externalCharacter) return;
  // The negated test also refuses a NaN speed. Comparing the cooldown with exactly 0 works because
  // onUpdate clamps it there.
  if (!(forwardSpeed() <= kStandingSpeed) || mountCooldown != 0) return;
  mountCooldown = kCooldown;
  status->onBike = !status->onBike;
  platform::Animator* a = animator.get();
  if (!status->onBike) {
    if (a) a->play("OffBike");
    startSequence(MountDismountBlend(1));
  } else {
    if (a) a->play("OnBike");
    startSequence(MountDismountBlend(0));
  }
}

void MotoAnimController::onUpdate() {
  MotoStatus* status = motoStatus.get();
  GameObject* body = characterGeometry.get();
  if (!status || !body) return;
  body->setActive(status->onBike);

  const platform::Input* input = world().service<platform::Input>();
  if (input && input->getKeyDown("Return")) ToggleMount();
  // The clamp ends the countdown at exactly 0: 0.01 s left less a 0.02 s frame gives 0, not -0.01.
  mountCooldown = std::max(0.0f, std::min(mountCooldown - time().deltaTime, kCooldown));

  speed = forwardSpeed();
  isAirborne = motoController && motoController->isAirborne;
  if (platform::Animator* a = animator.get()) {
    a->setFloat("Speed", speed);
    a->setBool("isAirborne", isAirborne);
  }

  if (status->dislodged) {
    // The ragdoll stands in for the rider until the crash is cleared.
    body->setActive(false);
    if (input && input->getKeyDown("R")) {
      body->setActive(true);
      status->dislodged = false;
    }
    return;
  }
  // previousClip keeps its value while this returns early, so the first clip seen after landing is
  // compared with the last one seen before take-off.
  if (isAirborne || !status->onBike) return;
  watchClips();
}

void MotoAnimController::watchClips() {
  platform::Animator* a = animator.get();
  if (!a) return;
  const std::vector<platform::ClipWeight> playing = a->currentClips(0);
  if (playing.empty() || !playing.front().clip) return;
  currentClip = playing.front().clip->name;
  // Only these four changes move the foot; a clip that merely goes on playing matches no pair, so
  // a blend starts once per change.
  if (currentClip == "MotoIdleToStart" && previousClip == "MotoIdle")
    startSequence(BlendFootToPeg(0));
  else if (currentClip == "MotoIdle" && previousClip == "MotoIdleToStart")
    startSequence(BlendFootToPeg(1));
  else if (currentClip == "MotoIdle" && previousClip == "MotoReverse")
    startSequence(BlendIdleFoot(0));
  else if (currentClip == "MotoReverse" && previousClip == "MotoIdle")
    startSequence(BlendIdleFoot(1));
  previousClip = currentClip;
}

// Offset 0 brings the foot to the peg, offset 1 lets it down. The step precedes the test, so at
// 0.02 s a frame t grows by 0.06 and the loop ends after 17 steps, at 1.02.
platform::Sequence MotoAnimController::BlendFootToPeg(int offset) {
  float t = 0;
  do {
    t += kBlendRate * time().deltaTime;
    if (TwoBoneIKConstraint* peg = twoBone(leftFootIK)) {
      peg->setWeight(blendWeight(offset, t));
      // Takes the complement of the weight read back from the peg constraint, so the two share the
      // foot between them.
      if (TwoBoneIKConstraint* ground = twoBone(leftFootIdleIK)) ground->setWeight(1 - peg->weight());
    }
    co_await platform::nextFrame();
  } while (!(t > 1));
}

platform::Sequence MotoAnimController::BlendIdleFoot(int offset) {
  float t = 0;
  do {
    t += kBlendRate * time().deltaTime;
    if (TwoBoneIKConstraint* ground = twoBone(leftFootIdleIK)) ground->setWeight(blendWeight(offset, t));
    co_await platform::nextFrame();
  } while (!(t > 1));
}

// The order differs by direction: mounting (0) swaps the models first and then raises the rig
// weight, while dismounting (1) lowers the weight, waits, and only then swaps them.
platform::Sequence MotoAnimController::MountDismountBlend(int offset) {
  // Both directions let the foot down to the ground, as the bike is standing.
  startSequence(BlendFootToPeg(1));
  if (offset == 0) {
    if (GameObject* g = characterGeometry.get()) g->setActive(true);
    if (GameObject* g = externalCharacter.get()) g->setActive(false);
  }
  float t = 0;
  do {
    t += kBlendRate * time().deltaTime;
    if (platform::Rig* r = rig.get()) r->setWeight(blendWeight(offset, t));
    co_await platform::nextFrame();
  } while (!(t > 1));
  if (offset != 1) co_return;
  co_await platform::waitSeconds(0.2);
  GameObject* body = characterGeometry.get();
  GameObject* walker = externalCharacter.get();
  if (body) body->setActive(false);
  if (!walker) co_return;
  walker->setActive(true);
  platform::Transform& self = transform();
  platform::Transform& root = body ? *body->transform().root() : *self.root();
  // Beside the bike on its left, a little ahead, turned to face across it.
  walker->transform().setPosition(root.position() - self.right() * 0.5f + self.forward() * 0.1f);
  const platform::Vec3 own = walker->transform().eulerAngles();
  // Only the yaw is replaced, and the walker keeps his own pitch and roll: a root yaw of 30
  // degrees turns him to 110.
  walker->transform().setRotation(platform::Quat::euler(own.x, root.eulerAngles().y + 80, own.z));
}

}  // namespace TarvoScripts
