/*
 * Records the rest pose of the rig's targets at start, then rebuilds each target every frame as
 * rest plus offsets, so the offsets never pile up. The bike's lean, acceleration, pitch, wheelie
 * and gear state feed values that are eased from frame to frame and kept in members.
 * MotoAnimController supplies the objects that carry the hip, chest and head constraints, and its
 * speed drives the head's weight. A missing constraint or target drops only its own part.
 */
#include "rider/MotoProceduralIKHandler.hpp"

#include <algorithm>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Noise.hpp"
#include "platform/core/Smoothing.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Transform.hpp"
#include "rider/MotoAnimController.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

using platform::clamp01;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {
// The throttle hand's rotation at the top of a gear band, degrees.
const Vec3 kThrottleTwist{74.7f, 34.7f, 19.5f};
constexpr float kThrottleDrop = 0.08f;  // m the hand sinks at the top of a band
constexpr float kInertiaTime = 0.25f;   // s, smoothing of the sway against acceleration

// The upper limit is applied last, so it wins if the range is reversed.
float limited(float v, const platform::Vec2& range) { return std::min(std::max(v, range.x), range.y); }

GameObject* firstSource(const std::vector<platform::WeightedSource>& sources) {
  return sources.empty() ? nullptr : sources.front().object.get();
}
}  // namespace

// Works down a chain: the controllers lead to the constraints, these to their targets, and the
// targets to the rest values. A link that is absent leaves the later ones unset, and onUpdate
// skips them.
void MotoProceduralIKHandler::onStart() {
  motoController = transform().root()->gameObject().getComponent<MotoController>();
  animController = gameObject().getComponent<MotoAnimController>();
  MotoAnimController* anim = animController.get();
  if (anim) {
    if (anim->hipIK) hipConstraint = anim->hipIK->getComponent<platform::MultiParentConstraint>();
    if (anim->chestIK) chestConstraint = anim->chestIK->getComponent<platform::TwoBoneIKConstraint>();
    if (anim->headIK) headConstraint = anim->headIK->getComponent<platform::MultiAimConstraint>();
  }
  if (hipConstraint) hipTarget = firstSource(hipConstraint->sources);
  if (chestConstraint) chestTarget = chestConstraint->target;
  if (headConstraint) headAimTarget = firstSource(headConstraint->sources);
  if (platform::Transform* hand = transform().find("Rig 1/RightHandIK"))
    if (auto* ik = hand->gameObject().getComponent<platform::TwoBoneIKConstraint>()) rightHandTarget = ik->target;
  if (hipTarget) {
    hipRestPosition = hipTarget->transform().localPosition();
    // The pitch is taken from world angles, unlike the local position, because onUpdate sets a
    // world rotation from it.
    hipRestPitch = hipTarget->transform().eulerAngles().x;
  }
  if (chestTarget) {
    chestRestPosition = chestTarget->transform().localPosition();
    chestRestPitch = chestTarget->transform().eulerAngles().x;
  }
  if (headAimTarget) headAimRestPosition = headAimTarget->transform().localPosition();
  if (rightHandTarget) {
    rightHandRestPosition = rightHandTarget->transform().localPosition();
    rightHandRestRotation = rightHandTarget->transform().localRotation();
  }
}

// Picks a new goal whenever the timer passes the interval and eases noiseOffset toward it. The
// interval starts at 0, so the first frame with time in it draws at once.
void MotoProceduralIKHandler::updateNoise(float dt) {
  if (!noiseProperties.useNoise) return;
  noiseTimer_ += dt;
  if (noiseTimer_ > noiseInterval_) {
    noiseTimer_ = 0;
    // A fixed-seed generator keeps replays identical.
    noiseSeed_ = noiseSeed_ * 1664525u + 1013904223u;
    // The seed's upper 24 bits over 2^24 give a value from 0 up to but not including 1, which a
    // float holds exactly.
    const float u = static_cast<float>(noiseSeed_ >> 8) / static_cast<float>(1u << 24);
    // The interval lies between 1/speedScale and 1.1 s: a scale of 2 gives 0.5 to 1.1 s. A scale
    // of 0 or less avoids the division and gives a steady 1.1 s.
    const float low = noiseProperties.speedScale > 0 ? 1.0f / noiseProperties.speedScale : 1.1f;
    noiseInterval_ = low + (1.1f - low) * u;
    ++noiseCount_;
    // Odd draws return the glance to the centre and even ones look aside: a noise value of 0.75
    // with range 0.4 gives 0.3 - 0.2 = 0.1.
    noiseGoal_ = noiseCount_ % 2 == 1 ? 0.0f
                                      : noiseProperties.noiseRange *
                                                platform::perlinNoise(10.0f * static_cast<float>(time().time), 0) -
                                            0.5f * noiseProperties.noiseRange;
  }
  // The clamp stops a long frame from overshooting: at 0.3 s the factor would be 1.5, and 1 lands
  // on the goal.
  noiseOffset += (noiseGoal_ - noiseOffset) * clamp01(5 * dt);
}

void MotoProceduralIKHandler::onUpdate() {
  MotoController* m = motoController.get();
  MotoAnimController* anim = animController.get();
  if (!m) return;
  const float dt = time().deltaTime;
  const float lean = m->customLeanAxis;
  const Vec3 bikeEuler = m->transform().eulerAngles();
  const float bikeYaw = bikeEuler.y;

  if (auto* c = chestConstraint.get()) c->setWeight(limited(m->pickUpSpeed, chestIKRange));
  if (auto* c = hipConstraint.get()) c->setWeight(limited(m->pickUpSpeed, hipIKRange));
  if (auto* c = headConstraint.get()) c->setWeight(limited(anim ? anim->speed : 0.0f, headIKRange));

  // Folds 0..360 into -180..180, so 350 degrees becomes -10 and a small pitch doesn't jump when it
  // crosses zero.
  bikePitch = bikeEuler.x > 180 ? bikeEuler.x - 360 : bikeEuler.x;
  airBlend += ((m->isAirborne ? 1.0f : 0.0f) - airBlend) * clamp01(10 * dt);
  // Smoothed in world axes and only then turned into local ones, so the stored value doesn't swing
  // round with a turning bike. inertiaVelocity has to persist between frames, as smoothDamp
  // carries its rate in it.
  smoothedInertia = platform::smoothDamp(smoothedInertia, m->deceleration * -0.1f, inertiaVelocity, kInertiaTime,
                                         platform::kInfinity, dt);
  localInertia = transform().inverseTransformDirection(smoothedInertia);

  if (GameObject* chest = chestTarget.get()) {
    // Chest and hips shift opposite ways with lean: a lean of 1 moves the chest -0.1 and the hips
    // +0.1 along x. wheelieLift is still last frame's value here, since it is updated further
    // down.
    chest->transform().setLocalPosition(chestRestPosition + Vec3{-0.1f * lean + 0.1f * localInertia.x,
                                                                 wheelieLift + 0.1f * localInertia.y,
                                                                 0.1f * localInertia.z});
    const Quat ground = Quat::euler(chestRestPitch + bikePitch, bikeYaw - 0.5f * lean, 0.5f * lean);
    // At airBlend 0 the rotation follows the bike; at 1 the target keeps the rotation it already
    // has.
    chest->transform().setRotation(Quat::lerp(ground, chest->transform().rotation(), airBlend));
  }
  if (GameObject* hip = hipTarget.get()) {
    hip->transform().setLocalPosition(hipRestPosition + Vec3{0.1f * lean + 0.1f * localInertia.x,
                                                             0.1f * localInertia.y, 0.1f * localInertia.z});
    const Quat ground = Quat::euler(hipRestPitch + bikePitch, bikeYaw, 0.5f * lean);
    hip->transform().setRotation(Quat::lerp(ground, hip->transform().rotation(), airBlend));
  }

  Vec3 airGoal{};
  if (m->isAirborne && m->airTimeSettings.freestyle && m->rb)
    airGoal = transform().inverseTransformDirection(m->rb->velocity());
  // On the ground or outside freestyle the goal is zero, so the drift fades out instead of
  // snapping back.
  airVelocityOffset += (airGoal - airVelocityOffset) * clamp01(2 * dt);

  if (m->wheelieInput && m->wheeliePower > 100)
    wheelieLift += 2 * dt;
  else
    wheelieLift -= dt;
  wheelieLift = clamp01(wheelieLift);

  updateNoise(dt);
  if (GameObject* head = headAimTarget.get())
    head->transform().setLocalPosition(
        headAimRestPosition + Vec3{1.5f * lean + airVelocityOffset.x + localInertia.x + noiseOffset, localInertia.y,
                                   airVelocityOffset.z - 3 * wheelieLift + localInertia.z});

  gearBlend += (m->engineSettings.gearRatio - gearBlend) * clamp01(6 * dt);
  // At gearBlend 0.5 the hand sinks 0.04 m and is half way to the full twist.
  if (GameObject* hand = rightHandTarget.get()) {
    hand->transform().setLocalPosition(rightHandRestPosition + Vec3{0, -kThrottleDrop * clamp01(gearBlend), 0});
    hand->transform().setLocalRotation(Quat::lerp(rightHandRestRotation, Quat::euler(kThrottleTwist), gearBlend));
  }
}

}  // namespace TarvoScripts
