#pragma once
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Curve.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

// Bends the engine loop's pitch and volume every frame from the throttle, the gear, the bike's
// speed and whether it flies: throttle on the ground (curve plus speed, full volume), idle
// (low pitch, half volume) and airborne (high revving pitch, half volume).
class MotoSound : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> engineAudio;
  platform::Ref<MotoController> motoController;
  // Pitch offset over the gear position (gearRatio + currentGear x 0.1).
  platform::Curve engineRPM;
  // Pitch at the end of the last throttle frame; reopening the throttle resumes from it.
  float lastThrottlePitch = 0.0f;
  // 1/s at which pitch and volume follow their goals.
  float EngineFlow = 1.0f;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace TarvoScripts
