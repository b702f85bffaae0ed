#pragma once
#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

enum class LightShadows { None, Hard, Soft };

// A directional light (the sun) shining along its object's forward (+Z) axis. The brightest
// enabled one lights the scene and casts the shadows.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;            // 0..8
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.92f;      // 0..1: how much of the direct light a shadow takes away
                                     // (lighting adds up in linear light, where the sky's fill
                                     // alone already shows as a fairly light shade)
  float shadowBias = 0.02f;          // metres along the light a surface may lie behind its own
                                     // depth and stay lit (0..0.5); each cascade adds half a texel
  float shadowDistance = 60.0f;      // metres from the camera that shadows cover

  Light() = default;
  Light(const Light&) = default;
};

}  // namespace platform
