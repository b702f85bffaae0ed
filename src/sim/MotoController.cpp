/*
 * Turns the steering, lean and throttle axes into motion of the chassis and wheel bodies. onStart
 * collects the bodies and joints; onFixedUpdate then runs the steps in a fixed order, handing
 * values on through fields: the speed is measured first, the gear follows from it, and the drive
 * uses both. Without a chassis body the whole step is skipped, which is why the steps use rb
 * unchecked. Downward casts share groundHit, so a result has to be used before the next cast.
 */
#include "sim/MotoController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace TarvoScripts {

using platform::ConfigurableJoint;
using platform::ForceMode;
using platform::GameObject;
using platform::Quat;
using platform::RigidBody;
using platform::Vec2;
using platform::Vec3;
using platform::clamp01;

void MotoController::onCreate() {
  // A bike placed tilted or pitched starts upright, facing the way it was placed.
  const Vec3 e = transform().eulerAngles();
  transform().setRotation(Quat::euler(0, e.y, 0));
}

void MotoController::onStart() {
  rb = gameObject().getComponent<RigidBody>();
  if (rb) {
    // An infinite limit leaves the spin uncapped; the wheels get the same below, so that a limit
    // on their spin doesn't hold the bike back.
    rb->setMaxAngularVelocity(platform::kInfinity);
    // Holds only until the first physics step, when updateCenterOfMass sets another centre.
    rb->setCenterOfMass({0, -wheelieFactor, 0});
  }
  if (GameObject* w = motoGeometry.fPhysicsWheel.get()) fWheelRb = w->getComponent<RigidBody>();
  if (fWheelRb) fWheelRb->setMaxAngularVelocity(platform::kInfinity);
  if (secondPairSet()) {
    secondaryFWheelRb = motoGeometry.secondaryFPhysicsWheel->getComponent<RigidBody>();
    if (secondaryFWheelRb) secondaryFWheelRb->setMaxAngularVelocity(platform::kInfinity);
  }
  if (GameObject* w = motoGeometry.rPhysicsWheel.get()) rWheelRb = w->getComponent<RigidBody>();
  if (rWheelRb) rWheelRb->setMaxAngularVelocity(platform::kInfinity);
  currentTopSpeed = engineSettings.topSpeed;
  // Taken before any steering, as the steered pose is rebuilt from it every step; building on the
  // current rotation instead would add up the steering.
  if (GameObject* h = motoGeometry.handles.get()) handlesRestRotation = h->transform().localRotation();
  if (GameObject* w = motoGeometry.fPhysicsWheel.get()) fWheelJoint = w->getComponent<ConfigurableJoint>();
  if (secondPairSet())
    secondaryFWheelJoint = motoGeometry.secondaryFPhysicsWheel->getComponent<ConfigurableJoint>();
  if (GameObject* w = motoGeometry.rPhysicsWheel.get()) rWheelJoint = w->getComponent<ConfigurableJoint>();
}

bool MotoController::secondPairSet() const {
  return motoGeometry.secondaryFVisualWheel && motoGeometry.secondaryFPhysicsWheel;
}

bool MotoController::castDown(const Vec3& origin) {
  return platform::PhysicsWorld::of(world()).raycast(origin, Vec3::down(), groundHit);
}

// With 5 gears a speed of 12 gives q = 17 / 5 = 3.4, so gear 3 and ratio 0.4. Standing still gives
// q = 1, gear 1 and ratio 0. At speed 30 q is 7: the gear stops at 5 and the ratio at 1.
void MotoController::computeGear(float speed, int numOfGears, int& gear, float& ratio) {
  const float n = static_cast<float>(numOfGears);
  const float q = (speed + n) / n;
  // Zero gears divide by zero: a positive speed gives infinity and ratio 1, speed 0 gives NaN and
  // ratio 0. Neither may reach the cast to int below, which is undefined for them.
  if (!std::isfinite(q)) {
    gear = 0;
    ratio = q > 0 ? 1.0f : 0.0f;
    return;
  }
  gear = static_cast<int>(platform::clampf(std::floor(q), 0.0f, std::max(n, 0.0f)));
  ratio = clamp01(q - static_cast<float>(gear));
}

void MotoController::onFixedUpdate() {
  RigidBody* body = rb.get();
  if (!body) return;
  const Vec3 e = transform().eulerAngles();
  steerFrontWheel(motoGeometry.fPhysicsWheel.get(), fWheelJoint.get(), e.x, e.y);
  if (secondPairSet())
    steerFrontWheel(motoGeometry.secondaryFPhysicsWheel.get(), secondaryFWheelJoint.get(), e.x, e.y);
  currentSpeed = body->velocity().length();
  updateReadout();
  updateCenterOfMass();
  updateGear();
  applyDrive();
  pickUpSpeed = clamp01(currentSpeed * 2.2f);
  updateHandlebarAndVisualWheels();
  // The lean grows with speed and is full from 10 units per second; at 4 it is 0.4 of the curve's
  // angle.
  turnLeanAmount = -(leanCurve.evaluate(customLeanAxis) * clamp01(currentSpeed * 0.1f));
  applyFriction();
  dampSideways(motoGeometry.fPhysicsWheel.get(), fWheelRb.get(), wheelFrictionSettings.fFriction);
  dampSideways(motoGeometry.rPhysicsWheel.get(), rWheelRb.get(), wheelFrictionSettings.rFriction);
  if (secondPairSet())
    dampSideways(motoGeometry.secondaryFPhysicsWheel.get(), secondaryFWheelRb.get(), wheelFrictionSettings.fFriction);
  detectAirborne();
  controlOrientation();
  recordDeceleration();
  applyWheelies();
}

void MotoController::steerFrontWheel(GameObject* wheel, ConfigurableJoint* joint, float pitch, float yaw) {
  if (!wheel) return;
  // Measured here because currentSpeed still holds the previous step's value when the front wheels
  // are steered.
  const float v = rb->velocity().length();
  wheel->transform().setRotation(Quat::euler(pitch, yaw + customSteerAxis * steerAngle.evaluate(v), 0));
  // Setting the axis again makes the joint take the steered orientation as its reference.
  if (joint) joint->setAxis({1, 0, 0});
}

void MotoController::showSpeed(platform::Text& text, float speed, int gear) {
  if (speed < 1.0f) {
    text.color = platform::Color(0, 1, 0, 1);
    text.text = "N";
    return;
  }
  text.color = platform::Color(1, 1, 1, 1);
  text.text = std::to_string(static_cast<long long>(std::lround(speed))) + "  KM[" + std::to_string(gear) + "]";
}

void MotoController::updateReadout() {
  // Shows computedGear rather than currentGear, so the readout doesn't drop to 0 during a shift
  // pause.
  if (platform::Text* text = textVelocityBike.get()) showSpeed(*text, currentSpeed, computedGear);
  const bool stopped = currentSpeed < 1.0f;
  if (GameObject* g = ativaoudesativasair.get()) g->setActive(stopped);
  if (GameObject* g = botaomanobras.get()) g->setActive(!stopped);
}

void MotoController::updateCenterOfMass() {
  if (stuntMode) {
    if (auto* box = gameObject().getComponent<platform::BoxCollider>()) rb->setCenterOfMass(box->center());
    return;
  }
  // Straight-line throttle moves the centre of mass forward, by 1 at the bottom of a gear band
  // down to 0.5 at its top, keeping the front wheel down under acceleration.
  float r = 0;
  // Runs before updateGear, so gearRatio is the previous step's; a ratio of 0.4 gives 0.5 + 0.3 =
  // 0.8.
  if (rawCustomAccelerationAxis > 0 && customSteerAxis == 0) r = 0.5f - (engineSettings.gearRatio - 1.0f) * 0.5f;
  rb->setCenterOfMass(centerOfMassOffset + Vec3{0, 0, r});
}

void MotoController::updateGear() {
  // Compares the gears of the last two steps, so the pause starts one step after the change. This
  // also engages the first gear: gearEngaged starts false, the first step at rest computes gear 1,
  // the second sees 0 become 1 and starts the pause, and 0.15 s later the gear counts.
  if (computedGear != previousComputedGear) startSequence(ShiftGear(0.15f));
  previousComputedGear = computedGear;
  computeGear(currentSpeed, engineSettings.numOfGears, computedGear, engineSettings.gearRatio);
  // Skipped during the pause, so currentGear keeps the 0 set by ShiftGear.
  if (gearEngaged) engineSettings.currentGear = computedGear;
}

platform::Sequence MotoController::ShiftGear(float time) {
  gearEngaged = false;
  engineSettings.currentGear = 0;
  co_await platform::waitSeconds(time);
  gearEngaged = true;
}

void MotoController::applyDrive() {
  const float raw = rawCustomAccelerationAxis;
  const float accel = customAccelerationAxis;
  const Vec3 forward = transform().forward();
  const Vec3 right = transform().right();
  if (raw > 0) {
    // The clamp makes the gear a switch: 0 in a shift pause cuts the torque, and gear 1 or higher
    // passes it in full. The force on the chassis below carries on through the pause.
    if (RigidBody* rear = rWheelRb.get())
      rear->addTorque(right * engineSettings.torque * accel *
                          clamp01(static_cast<float>(engineSettings.currentGear)),
                      ForceMode::Force);
    if (!isAirborne) rb->addForce(forward * engineSettings.accelerationCurve.evaluate(engineSettings.gearRatio));
  }
  if (currentSpeed < engineSettings.reversingSpeed && raw < 0 && !isAirborne)
    rb->addForce(forward * engineSettings.accelerationCurve.evaluate(accel) * -0.5f);
  const float z = transform().inverseTransformDirection(rb->velocity()).z;
  isReversing = z < 0;
  // Below reversingSpeed and not yet rolling backwards, this adds to the push above: a curve value
  // of 100 gives -50 and -200, together -250 along the forward axis.
  if (raw < 0 && z >= 0 && !isAirborne) rb->addForce(forward * engineSettings.accelerationCurve.evaluate(accel) * -2.0f);
}

void MotoController::updateHandlebarAndVisualWheels() {
  const float steer = customSteerAxis;
  const float steerDeg = steer * steerAngle.evaluate(currentSpeed);
  if (GameObject* h = motoGeometry.handles.get())
    h->transform().setLocalRotation(Quat::euler(0, steerDeg, -steer * axisAngle) * handlesRestRotation);
  placeVisualWheel(motoGeometry.fVisualWheel.get(), motoGeometry.fPhysicsWheel.get());
  if (secondPairSet())
    placeVisualWheel(motoGeometry.secondaryFVisualWheel.get(), motoGeometry.secondaryFPhysicsWheel.get());
}

void MotoController::placeVisualWheel(GameObject* visual, GameObject* physics) {
  const float yaw = transform().eulerAngles().y * platform::kDeg2Rad;
  // Set before the null check, so both fields are refreshed even without a visual wheel. At
  // heading 0 the tilt is all about world Z, at 90 degrees all about world X.
  yawSine = std::sin(yaw);
  yawCosine = std::cos(yaw);
  if (!visual) return;
  if (physics) visual->transform().setPosition(physics->transform().position());
  const float steer = customSteerAxis;
  // The steering offset about world axes: the tilt is split between world X and Z along the
  // bike's heading, so the pivot carries no yaw of its own.
  visual->transform().setRotation(Quat::euler(-steer * axisAngle * yawSine, steer * steerAngle.evaluate(currentSpeed),
                                              -yawCosine * steer * axisAngle));
  // The first child carries the spin, copied from the rear physics wheel, while its parent carries
  // only steering and tilt.
  if (visual->transform().childCount() > 0)
    if (GameObject* rear = motoGeometry.rPhysicsWheel.get())
      visual->transform().child(0)->setLocalRotation(rear->transform().rotation());
}

// Copied every step, so changed friction settings reach the materials at the next one.
void MotoController::applyFriction() {
  if (auto& m = wheelFrictionSettings.fPhysicMaterial) {
    m->staticFriction = wheelFrictionSettings.fFriction.x;
    m->dynamicFriction = wheelFrictionSettings.fFriction.y;
  }
  if (auto& m = wheelFrictionSettings.rPhysicMaterial) {
    m->staticFriction = wheelFrictionSettings.rFriction.x;
    m->dynamicFriction = wheelFrictionSettings.rFriction.y;
  }
}

void MotoController::dampSideways(GameObject* wheel, RigidBody* body, const Vec2& friction) {
  if (!wheel || !body) return;
  platform::Transform& t = wheel->transform();
  // The ray starts at the wheel's centre; with no ground within 0.5 units the sideways velocity is
  // left alone.
  if (!castDown(t.position()) || !(groundHit.distance < 0.5f)) return;
  // Friction values of 1.5 and 1 give 1 / 2.5 = 0.4, so a sideways speed of 2 becomes 0.8. A sum
  // of 1 or less, zero included, clamps to 1 and damps nothing.
  const float k = clamp01(1.0f / (friction.x + friction.y));
  // Taken into the wheel's own frame so that only its sideways part shrinks; rolling and vertical
  // speed pass unchanged.
  Vec3 local = t.inverseTransformDirection(body->velocity());
  local.x *= k;
  body->setVelocity(t.transformDirection(local));
}

void MotoController::recordDeceleration() {
  RigidBody* front = fWheelRb.get();
  if (!front) return;
  const Vec3 v = front->velocity();
  // Slowing down gives a vector against the motion: from 3 to 2.9 in a step of 0.02 s is -5. The
  // division has to come before lastVelocity is replaced.
  deceleration = (v - lastVelocity) / time().fixedDeltaTime;
  lastVelocity = front->velocity();
  lastDeceleration = deceleration;
}

}  // namespace TarvoScripts
