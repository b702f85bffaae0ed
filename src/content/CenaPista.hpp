#pragma once
#include <memory>

#include "platform/scene/Scene.hpp"
#include "track/TrackPath.hpp"

namespace content {

namespace pistamx {
inline constexpr float kHalfWidth = 4.5f;   // m from the centre line to each edge
inline constexpr float kStartLine = 10.0f;  // m along the path
inline constexpr float kSpawn = 2.0f;       // where the bike waits, m along the path
// The jumps, m along the path where each starts: small table, medium double, large table.
inline constexpr float kSmallJump = 40.0f;
inline constexpr float kDouble = 85.0f;
inline constexpr float kLargeJump = 150.0f;
}  // namespace pistamx

// The centre line of "CenaPISTA": a long start straight with the jumps, two berms, the
// whoops, the wheelie straight, a chicane and a last small jump; about 816 m a lap.
std::shared_ptr<const TrackPath> pistaPath();
// Height of the track's surface above the ground at `s` metres along the centre line and
// `lateral` metres right of it (jumps, whoops and the berms' banking).
float pistaHeight(const TrackPath& path, float s, float lateral);

// Builds "CenaPISTA": the dirt track on open grass with its start gate, lap and best-lap
// times on screen and the best lap's ghost.
void buildCenaPista(platform::Scene& scene);

}  // namespace content
