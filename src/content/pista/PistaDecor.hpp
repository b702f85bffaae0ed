#pragma once
#include <memory>

#include "content/RidingRig.hpp"
#include "platform/scene/Scene.hpp"
#include "track/TrackPath.hpp"

namespace content::pista {

// The start gate and line, hay bales round the berms, the wheelie straight's boards, flags and
// the spinning sign over the start.
void buildDecor(platform::Scene& scene, platform::GameObject& root, const TrackPath& path);

// The lap clock on the riding HUD, the ghost bike and the LapTimer that runs them.
void buildLapTiming(platform::Scene& scene, platform::GameObject& root, RidingRig& rig,
                    const std::shared_ptr<const TrackPath>& path);

}  // namespace content::pista
