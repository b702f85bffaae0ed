#pragma once
#include <cstdint>

#include "camera_audio/MotoSound.hpp"
#include "platform/core/Curve.hpp"
#include "platform/scene/GameObject.hpp"

namespace TarvoScripts {

// The engine curve of a small single: pitch offset over the gear position (gearRatio +
// currentGear x 0.1, about 0..1.5), rising steeply through the first gears and flattening
// at the top, so that idle stays at pitch 1 and full revs stay under the source's limit of 3.
platform::Curve defaultEngineRpmCurve();

// Fits `bike` with its engine sound: a child object "Som do motor" with a looping, flat (not
// positional) audio source playing the synthesised single-cylinder loop from the first frame,
// and a MotoSound bending it.
MotoSound& addEngineSound(platform::GameObject& bike, uint32_t seed = 1);
// Synthesises the loop addEngineSound plays, ahead of it (safe on a worker thread).
void prepareEngineSound(uint32_t seed = 1);

}  // namespace TarvoScripts
