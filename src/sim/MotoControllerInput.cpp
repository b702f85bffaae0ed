// The keyboard input path of MotoController: once per frame, unless touch controls fill the
// inputs, the input axes and wheelie flags are read from the input manager.
#include "platform/core/Smoothing.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"
#include "sim/MotoController.hpp"
#include "sim/TouchControlsMarker.hpp"

namespace TarvoScripts {

void MotoController::onUpdate() {
  if (gameObject().getComponent<TouchControlsMarker>()) return;
  const platform::Input* input = world().service<platform::Input>();
  if (!input) return;
  const float dt = time().unscaledDeltaTime;
  customSteerAxis = platform::smoothAxis(input->getAxisRaw("Horizontal"), customSteerAxis, steerControls.x, steerControls.y, dt);
  customAccelerationAxis = platform::smoothAxis(input->getAxisRaw("Vertical"), customAccelerationAxis, 1, 1, dt);
  customLeanAxis = platform::smoothAxis(input->getAxisRaw("Horizontal"), customLeanAxis, steerControls.x, steerControls.y, dt);
  rawCustomAccelerationAxis = input->getAxisRaw("Vertical");
  // Each flag and its copy come from the same key, so the keyboard never lifts a wheel.
  wheelieInput = input->getKey("Left Shift");
  wheelieInputCopy = input->getKey("Left Shift");
  wheelieInputRear = input->getKey("Right Shift");
  wheelieInputRearCopy = input->getKey("Right Shift");
}

}  // namespace TarvoScripts
