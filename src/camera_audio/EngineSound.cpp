#include "camera_audio/EngineSound.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/scene/Scene.hpp"

namespace TarvoScripts {

platform::Curve defaultEngineRpmCurve() {
  return platform::Curve({{0.0f, 0.0f, 0.9f, 0.9f}, {0.6f, 0.42f, 0.45f, 0.45f}, {1.5f, 0.65f, 0.1f, 0.1f}});
}

void prepareEngineSound(uint32_t seed) { platform::AudioSynth::engineLoop(seed); }

MotoSound& addEngineSound(platform::GameObject& bike, uint32_t seed) {
  // On a child of its own, so the sound takes this source whatever other sources the bike has.
  platform::GameObject& engine = bike.scene().createObject("Som do motor", &bike);
  auto& source = engine.addComponent<platform::AudioSource>();
  source.setClip(platform::AudioSynth::engineLoop(seed));
  source.setLoop(true);
  source.setPitch(1.0f);
  source.setVolume(0.5f);
  source.setSpatialBlend(0.0f);
  source.setPlayOnStart(true);
  auto& sound = engine.addComponent<MotoSound>();
  sound.engineRPM = defaultEngineRpmCurve();
  // Pitch and volume follow their goals at 3 per second: a single answers the throttle quickly.
  sound.EngineFlow = 3.0f;
  sound.engineAudio = &source;
  return sound;
}

}  // namespace TarvoScripts
