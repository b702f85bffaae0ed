/*
 * Does one smoothing step toward double the button sum, so n = 1 aims at 2.
 */
#include "controls/ButtonAxis.hpp"

#include "platform/core/Smoothing.hpp"

namespace TarvoScripts {

float buttonAxisUpdate(int n, float axis, float sensitivity, float gravity, float dt) {
  return platform::smoothAxis(2.0f * static_cast<float>(n), axis, sensitivity, gravity, dt);
}

}  // namespace TarvoScripts
