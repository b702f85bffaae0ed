#pragma once

namespace TarvoScripts {

// The rider posture's random sway (held by the posture handler, set with the rider).
struct NoiseProperties {
  bool useNoise = false;
  // Amplitude of the random value, metres.
  float noiseRange = 0;
  // Its reciprocal is the lower bound, in seconds, of the interval between changes (upper 1.1 s).
  float speedScale = 0;
};

}  // namespace TarvoScripts
