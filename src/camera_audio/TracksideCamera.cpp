#include "camera_audio/TracksideCamera.hpp"

#include "platform/core/Quat.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"

void TracksideCamera::onStart() {
  if (!target)
    if (auto* m = scene().findObjectOfType<TarvoScripts::MotoController>()) target = &m->gameObject();
  moveAhead();
}

// Each time it is switched to, it starts from a fresh spot ahead of the bike.
void TracksideCamera::onEnable() {
  if (started()) moveAhead();
}

void TracksideCamera::moveAhead() {
  platform::GameObject* t = target.get();
  if (!t) return;
  const platform::Transform& bike = t->transform();
  // Heading only: a bike on its side or in a flip still gives a level spot.
  const platform::Quat heading = platform::Quat::euler(0, bike.eulerAngles().y, 0);
  platform::Vec3 spot = bike.position() + heading * platform::Vec3{side, 0, lead};
  spot.y = bike.position().y + height;
  transform().setPosition(spot);
}

void TracksideCamera::onLateUpdate() {
  platform::GameObject* t = target.get();
  if (!t) return;
  const platform::Vec3 bike = t->transform().position();
  if (platform::Vec3::distance(bike, transform().position()) > maxDistance) moveAhead();
  transform().lookAt(bike + platform::Vec3{0, lookHeight, 0});
}
