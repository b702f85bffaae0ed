#pragma once
#include "platform/scene/Scene.hpp"

namespace content {

// The showcase "characters": the rider and the street character side by side on a plaza,
// each cycling through its clips, for screenshots and for looking at the animation.
void buildCharactersScene(platform::Scene& scene);

}  // namespace content
