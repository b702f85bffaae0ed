/*
 * Shows one of two camera objects by flipping a flag and giving the second camera its opposite; a
 * camera that is not set is skipped.
 */
#include "camera_audio/TrocarCamera.hpp"

#include "platform/scene/GameObject.hpp"

void TrocarCamera::onStart() {
  if (platform::Camera* c = camera1.get()) c->gameObject().setActive(true);
  if (platform::Camera* c = camera2.get()) c->gameObject().setActive(false);
}

void TrocarCamera::SwitchCamera() {
  firstCameraShown = !firstCameraShown;
  if (platform::Camera* c = camera1.get()) c->gameObject().setActive(firstCameraShown);
  if (platform::Camera* c = camera2.get()) c->gameObject().setActive(!firstCameraShown);
}
