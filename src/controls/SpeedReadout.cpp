/*
 * Rewrites the speed text while the motorcycle controller is inactive, taking the speed from the
 * chassis body and passing it through the controller's own gear and display functions.
 */
#include "controls/SpeedReadout.hpp"

#include "platform/physics/RigidBody.hpp"
#include "sim/MotoController.hpp"

void SpeedReadout::onUpdate() {
  TarvoScripts::MotoController* m = moto.get();
  platform::Text* t = text.get();
  if (!m || !t || m->isActiveAndEnabled()) return;
  const platform::RigidBody* body = m->rb.get();
  if (!body) return;
  const float speed = body->velocity().length();
  int gear = 0;
  float ratio = 0;
  TarvoScripts::MotoController::computeGear(speed, m->engineSettings.numOfGears, gear, ratio);
  TarvoScripts::MotoController::showSpeed(*t, speed, gear);
}
