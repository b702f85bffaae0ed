/*
 * Ties the stick's press and release to the bike: the reference is looked up 1.5 s after start and
 * again on every press, and letting go clears the wheelie copy flag on the bike found last.
 */
#include "controls/RidingJoystick.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"

namespace {
constexpr const char* kFoundLine = "Carregar......##########";
}  // namespace

void RidingJoystick::onStart() {
  platform::Joystick::onStart();
  startSequence(FindBikeLater());
}

platform::Sequence RidingJoystick::FindBikeLater() {
  co_await platform::waitSeconds(1.5);
  findBike();
}

void RidingJoystick::findBike() {
  bikeController = scene().findObjectOfType<TarvoScripts::MotoController>();
  platform::log::game(kFoundLine);
}

void RidingJoystick::clearWheelieCopy() {
  if (TarvoScripts::MotoController* bike = bikeController.get()) bike->wheelieInputCopy = false;
  platform::log::game(kFoundLine);
}

void RidingJoystick::onPointerDown(const platform::PointerEvent& e) {
  platform::Joystick::onPointerDown(e);
  // Searching again here covers a bike created after the timed search ran.
  findBike();
}

void RidingJoystick::onPointerUp(const platform::PointerEvent& e) {
  platform::Joystick::onPointerUp(e);
  clearWheelieCopy();
}

void RidingJoystick::onDisable() {
  // A hidden stick can no longer be released, so it lets go as if lifted.
  const bool held = pointerId() != kNoPointer;
  platform::Joystick::onDisable();
  // Disabling an idle stick leaves the flag as it was.
  if (held) clearWheelieCopy();
}
