#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/Scene.hpp"

namespace content {

// The on-foot test yard's layout, metres on the ground plane (y = 0). The character starts at
// the origin facing +Z; the bike stands parked to the right with its door zone on its left.
namespace patio {
inline constexpr platform::Vec3 kStart{0, 0, 0};
inline constexpr platform::Vec3 kBike{7, 0, 6};        // bike's ground point, facing +Z
inline constexpr float kDoorSide = -1.1f;              // the door zone beside the bike, m along its right axis
inline constexpr platform::Vec3 kSteps{-7, 0, 6};      // foot of the steps, climbing along +Z
inline constexpr int kStepCount = 4;
inline constexpr float kStepRise = 0.15f;
inline constexpr float kStepRun = 0.45f;
inline constexpr platform::Vec3 kLowWall{0, 0, 12};    // centre of the low wall's foot
inline constexpr float kLowWallHeight = 0.6f;
inline constexpr platform::Vec3 kRamp{-14, 0, 2};      // foot of the ramp, rising along +Z
inline constexpr float kRampLength = 8.0f;
inline constexpr float kRampHeight = 1.2f;
inline constexpr float kYardHalfSize = 24.0f;          // walls on three sides; the field beyond +Z
}  // namespace patio

// Builds "PatioTeste": a walled yard that starts on foot, with steps and a low wall to jump
// onto, a ramp to walk up, two hint zones, an open field to fly over and the bike parked in its
// door zone. The enter button (shown in the zone) puts the rider on the bike with the chase
// camera and the riding controls; the leave button (shown at rest) parks the bike and puts the
// character at the exit point. With the World's LaunchOptions asking for telemetry, one row per
// physics step is written (the character on foot, the bike while riding).
void buildPatioTeste(platform::Scene& scene);

}  // namespace content
