/*
 * Adds a yaw step scaled by the frame's time on each update, so the speed does not depend on the
 * frame rate.
 */
#include "content/Turntable.hpp"

#include "platform/core/Quat.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

void Turntable::onUpdate() {
  platform::Transform& t = transform();
  t.setLocalRotation(platform::Quat::euler(0, degreesPerSecond * time().deltaTime, 0) * t.localRotation());
}
