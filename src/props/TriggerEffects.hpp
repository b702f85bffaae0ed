#pragma once
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

// Throws sparks while its trigger overlaps the ground: a footpeg or the chassis scraping the
// road in a deep lean or a crash.
class TriggerEffects : public platform::Component {
 public:
  platform::Ref<platform::ParticleSystem> spark;
  platform::Ref<platform::AudioSource> audTrigger;  // kept for the scene; nothing plays it

  TriggerEffects() = default;
  TriggerEffects(const TriggerEffects&) = default;

  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;
};
