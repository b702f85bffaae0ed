// The airborne part of MotoController's physics step: air and stunt detection, the
// orientation control and the wheelies.
#include "platform/core/MathUtil.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

using platform::ForceMode;
using platform::Quat;
using platform::Vec3;

void MotoController::detectAirborne() {
  // With nothing below, the states of the last hit stay.
  if (!castDown(transform().position() + Vec3{0, 1, 0})) return;
  isAirborne = groundHit.distance > 1.5f;
  if (groundHit.distance > airTimeSettings.heightThreshold && airTimeSettings.freestyle) {
    stuntMode = true;
    // Throttle turns the nose up, brake turns it down; with either front-wheelie source held
    // as well (the button, the stick pulled down, Left Shift) fast enough to flip.
    const bool flip = wheelieInput || wheelieInputCopy;
    const float sensitivity =
        flip ? airTimeSettings.flipRotationSensitivity : airTimeSettings.airTimeRotationSensitivity;
    rb->addTorque(transform().right() * rawCustomAccelerationAxis * -3.0f * sensitivity, ForceMode::Impulse);
  } else {
    stuntMode = false;
  }
}

void MotoController::controlOrientation() {
  const Vec3 e = transform().eulerAngles();
  if (groundConformity) conformedRoll = e.z;
  const float rollTarget = turnLeanAmount + conformedRoll;
  const float dt = time().fixedDeltaTime;
  platform::Transform& t = transform();
  if (!airTimeSettings.freestyle) {
    t.setRotation(Quat::euler(e.x, e.y, rollTarget));
  } else if (stuntMode) {
    // Flies free under the rider's pitch control.
  } else if (isAirborne) {
    t.setRotation(Quat::lerp(t.rotation(), Quat::euler(0, e.y, rollTarget), dt * airTimeSettings.groundSnapSensitivity));
  } else {
    t.setRotation(
        Quat::lerp(t.rotation(), Quat::euler(e.x, e.y, rollTarget), dt * 10.0f * airTimeSettings.groundSnapSensitivity));
  }
}

void MotoController::applyWheelies() {
  if (isAirborne) {
    rb->setAngularDrag(1);
    return;
  }
  float c = 0;
  if (wheelieInput != wheelieInputCopy && rawCustomAccelerationAxis > 1) {
    rb->setAngularDrag(12);
    wheeliePower = customAccelerationAxis * 120.0f;
    c = 1.3f;
  } else if (wheelieInputRear != wheelieInputRearCopy && engineSettings.currentGear >= 2 &&
             engineSettings.currentGear <= 4) {
    rb->setAngularDrag(15);
    wheeliePower = static_cast<float>(engineSettings.currentGear) * 60.0f;
    c = -1.9f;
  } else {
    rb->setAngularDrag(1);
    return;
  }
  // The torque follows the vector part of the rotation from the forward axis toward a target
  // with the same horizontal part and a fixed vertical one, so it shrinks as the nose nears the
  // target side and never changes sign.
  const Vec3 f = transform().forward();
  const Quat q = Quat::fromToRotation(f, Vec3{f.x, c, f.z});
  rb->addTorque(Vec3{q.x, q.y, q.z} * wheeliePower, ForceMode::Acceleration);
}

}  // namespace TarvoScripts
