/*
 * Leaves finding a world's render settings to World::ensure.
 */
#include "platform/render/RenderSettings.hpp"

#include "platform/scene/World.hpp"

namespace platform {

RenderSettings& RenderSettings::of(World& world) { return world.ensure<RenderSettings>(); }

}  // namespace platform
