#pragma once
#include <memory>
#include <string>

#include "platform/core/Vec3.hpp"
#include "platform/scene/Scene.hpp"

namespace content {

// The test track's layout, metres on the ground plane (y = 0). The bike starts at rest at the
// origin facing +Z; the main straight runs ahead of it along x = 0.
namespace pista {
inline constexpr float kStraightLength = 120.0f;  // clear of obstacles from z = 0 to here
// The jump on the main straight: a kicker rising to kJumpHeight, a gap, a landing slope.
inline constexpr float kKickerStartZ = 150.0f;
inline constexpr float kKickerLength = 9.0f;
inline constexpr float kJumpHeight = 2.0f;
inline constexpr float kGapLength = 9.0f;
inline constexpr float kLandingLength = 16.0f;
// The slope from the gap's floor up to the landing deck, along the track.
inline constexpr float kGapClimbLength = 5.0f;
// A ramp up to a table and down again, in its own lane.
inline constexpr float kRampLaneX = -16.0f;
inline constexpr float kRampStartZ = 25.0f;
inline constexpr float kRampLength = 8.0f;
inline constexpr float kRampHeight = 1.0f;
inline constexpr float kTableLength = 12.0f;
// The slalom: cones along x = kSlalomX, alternately kSlalomOffset to each side.
inline constexpr float kSlalomX = 16.0f;
inline constexpr float kSlalomStartZ = 15.0f;
inline constexpr float kSlalomSpacing = 11.0f;
inline constexpr int kSlalomCones = 8;
inline constexpr float kSlalomOffset = 1.2f;
inline constexpr float kConeMass = 1.5f;  // kg
}  // namespace pista

// Builds the test track "PistaTeste": ground with markings, the ramp, the jump, the slalom, a
// light and the sky, and a camera following the bike. With an empty `bikeFile` (the game's
// scene) it holds every garage bike in garage order with its rider, shows the one stored under
// "IdBike" (CarregarMoto) in its saved paint with the stored helmet and backpack, and adds the
// riding interface and the workshop; with a file (tests, tools) only that bike of
// assets/bikes/<bikeFile> and its riding interface. A refused tuning file leaves the bike out
// and shows why. With the World's LaunchOptions asking for telemetry, the ridden bike writes it.
void buildPistaTeste(platform::Scene& scene, const std::string& bikeFile = "street.json");
// What the track's builder would otherwise generate itself (textures, the engine's sound),
// made ahead on a worker thread during an asynchronous load; held until the track is built.
std::shared_ptr<void> preparePistaTeste();

}  // namespace content
