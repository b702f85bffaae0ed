#pragma once
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace content {

// Something to crash into on the test track, in a lane of its own east of the slalom: a row of
// bollards across the lane and, behind it, a concrete wall. Metres on the ground plane.
namespace pista {
inline constexpr float kCrashLaneX = 48.0f;     // centre of the lane
inline constexpr float kBollardRowZ = 30.0f;
inline constexpr float kBollardSpacing = 1.6f;  // between bollard centres, across the lane
inline constexpr int kBollards = 5;
inline constexpr float kWallZ = 60.0f;          // its near face
inline constexpr float kWallWidth = 12.0f;
inline constexpr float kWallHeight = 1.6f;
}  // namespace pista

void buildCrashWall(platform::Scene& scene, platform::GameObject& track);

}  // namespace content
