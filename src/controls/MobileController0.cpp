/*
 * Sums the held buttons into one steering and one throttle direction per physics step, passes them
 * through buttonAxisUpdate into the bike's axes, and copies the wheelie button's state across.
 */
#include "controls/MobileController0.hpp"

#include "controls/ButtonAxis.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

namespace TarvoScripts {

namespace {
int pressed(const platform::Ref<MobileButtonHandler>& b) {
  const MobileButtonHandler* h = b.get();
  return h ? h->buttonPressed : 0;
}
}  // namespace

void MobileController0::onStart() { motoController = gameObject().getComponent<MotoController>(); }

void MobileController0::onFixedUpdate() {
  MotoController* moto = motoController.get();
  if (!moto) return;
  const float dt = time().unscaledDeltaTime;
  const int steer = pressed(left) + pressed(right);
  const int accel = pressed(forward) + pressed(backward);
  moto->customSteerAxis = buttonAxisUpdate(steer, moto->customSteerAxis, moto->steerControls.x, moto->steerControls.y, dt);
  moto->customAccelerationAxis = buttonAxisUpdate(accel, moto->customAccelerationAxis, 1.0f, 1.0f, dt);
  // Lean takes the same button sum as steering but continues from its own previous value.
  moto->customLeanAxis = buttonAxisUpdate(steer, moto->customLeanAxis, moto->steerControls.x, moto->steerControls.y, dt);
  // Bypasses buttonAxisUpdate: with directions of 1 and -1, throttle alone gives 2 at once and
  // brake alone -2.
  moto->rawCustomAccelerationAxis = 2.0f * static_cast<float>(accel);
  moto->wheelieInput = pressed(wheelie) != 0;
}

}  // namespace TarvoScripts
