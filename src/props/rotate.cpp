/*
 * Scales the rate by frame time, so the spin doesn't depend on frame rate.
 */
#include "props/rotate.hpp"

#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

void rotate::onLateUpdate() {
  const float dt = time().deltaTime;
  transform().rotate(axis * dt);
}
