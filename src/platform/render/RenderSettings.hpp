#pragma once
#include "platform/core/Color.hpp"

namespace platform {

class World;

// The look of the world's air and sky: a World service, RenderSettings::of(world).
struct RenderSettings {
  Color skyTop{0.24f, 0.52f, 0.92f, 1};
  Color skyHorizon{0.72f, 0.85f, 0.97f, 1};
  Color skyGround{0.42f, 0.45f, 0.43f, 1};  // below the horizon
  Color ambient{0.42f, 0.47f, 0.56f, 1};    // light from the sky on surfaces facing up
  Color groundAmbient{0.26f, 0.24f, 0.21f, 1};  // bounce light on surfaces facing down
  bool fog = true;
  Color fogColor{0.72f, 0.83f, 0.95f, 1};
  float fogStart = 60.0f;  // metres from the camera where fog begins
  float fogEnd = 300.0f;   // metres where it hides everything
  bool sun = true;         // a sun disc in the sky toward the main light
  bool clouds = true;      // a drifting deck of clouds overhead
  float cloudCover = 0.45f;   // 0 (a clear sky) .. 1 (overcast)
  float cloudDrift = 0.004f;  // how fast the wind carries them: deck widths per second, 0..0.05

  RenderSettings() = default;
  explicit RenderSettings(World&) {}
  static RenderSettings& of(World& world);
};

}  // namespace platform
