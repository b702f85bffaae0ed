/*
 * Filters trigger events by the ground tag, so other colliders neither start nor stop the sparks;
 * an unset spark reference is skipped.
 */
#include "props/TriggerEffects.hpp"

#include "platform/physics/Collider.hpp"
#include "props/GroundTag.hpp"

void TriggerEffects::onTriggerEnter(platform::Collider& other) {
  if (!isGround(&other.gameObject())) return;
  if (auto* s = spark.get()) s->play();
}

void TriggerEffects::onTriggerExit(platform::Collider& other) {
  if (!isGround(&other.gameObject())) return;
  if (auto* s = spark.get()) s->stop();
}
