/*
 * Turns the held buttons and the stick into MotoController input once per physics step. onStart
 * reads the mode from the store and finds the bike and the stick; onFixedUpdate then steers from
 * one source according to the mode, while throttle, wheelie buttons and the stick's pull-down are
 * handled in either mode. Each axis is passed back in as its own previous value, so it develops
 * over successive steps.
 */
#include "controls/MobileController.hpp"

#include <cmath>

#include "controls/ButtonAxis.hpp"
#include "controls/RidingJoystick.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"

namespace TarvoScripts {

namespace {
int pressed(const platform::Ref<MobileButtonHandler>& b) {
  const MobileButtonHandler* h = b.get();
  return h ? h->buttonPressed : 0;
}
}  // namespace

void MobileController::onStart() {
  const platform::Store* store = world().service<platform::Store>();
  selectController = store ? store->getInt("idselectController", 0) : 0;
  motoController = gameObject().getComponent<MotoController>();
  // Hidden in button mode, yet its pull-down is read in both modes.
  fixedJoystick = scene().findObjectOfType<RidingJoystick>(true);
  if (!fixedJoystick) fixedJoystick = scene().findObjectOfType<platform::Joystick>(true);
  world().time().targetFrameRate = 60;
}

void MobileController::onFixedUpdate() {
  MotoController* moto = motoController.get();
  if (!moto) return;
  const platform::Time& clock = time();
  // The frame's duration, not the physics step length: the axes move by it once per step.
  const float dt = clock.unscaledDeltaTime;
  const float sens = moto->steerControls.x;
  const float grav = moto->steerControls.y;
  platform::Joystick* stick = fixedJoystick.get();

  if (selectController == 1) {
    if (stick) {
      float h = stick->horizontal();
      // Truncation leaves a dead zone below half travel: h of 0.4 becomes 0, 0.5 becomes 1 and 1.0
      // becomes 2.
      moto->customSteerAxis = buttonAxisUpdate(static_cast<int>(std::trunc(2.0f * h)), moto->customSteerAxis, sens, grav, dt);
      h = stick->horizontal();
      moto->customLeanAxis = buttonAxisUpdate(static_cast<int>(std::trunc(2.0f * h)), moto->customLeanAxis, sens, grav, dt);
      const float maxStep = steerSpeed * clock.fixedDeltaTime;
      const float gap = h - smoothedHorizontal;
      // Snaps once the gap fits in one step, which prevents overshoot. At speed 2 with a 0.02 s
      // step, a jump from 0 to 1 takes about 25 steps of 0.04.
      smoothedHorizontal = std::fabs(gap) <= maxStep ? h : smoothedHorizontal + std::copysign(maxStep, gap);
    }
  } else if (selectController == 0) {
    const int n = pressed(left) + pressed(right);
    moto->customSteerAxis = buttonAxisUpdate(n, moto->customSteerAxis, sens, grav, dt);
    moto->customLeanAxis = buttonAxisUpdate(n, moto->customLeanAxis, sens, grav, dt);
  }

  if (stick && stick->vertical() < -0.9f) {
    // Only set here, so easing the stick back up does not clear it; RidingJoystick does that on
    // release, or when disabled while held.
    moto->wheelieInputCopy = true;
    platform::log::game("Valor menor");
  }
  moto->wheelieInput = pressed(wheelie) != 0;
  moto->wheelieInputRear = pressed(wheelierear) != 0;
  const int accel = pressed(forward) + pressed(backward);
  moto->customAccelerationAxis = buttonAxisUpdate(accel, moto->customAccelerationAxis, 1.0f, 1.0f, dt);
  moto->rawCustomAccelerationAxis = 2.0f * static_cast<float>(accel);
}

}  // namespace TarvoScripts
