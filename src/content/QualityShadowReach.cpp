/*
 * Copies the shadow distance for the current quality level, clamped to the table's indices 0 to 5,
 * onto this object's Light, if present.
 */
#include "content/QualityShadowReach.hpp"

#include <algorithm>

#include "platform/render/Light.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void QualityShadowReach::apply() {
  auto* light = gameObject().getComponent<platform::Light>();
  if (!light) return;
  const int level = std::clamp(platform::QualitySettings::of(world()).qualityLevel(), 0, 5);
  light->shadowDistance = metres[level];
}
