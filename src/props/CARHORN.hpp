#pragma once
#include <array>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// The horn: up to ten sources sounding together while the horn button is held (layered tones,
// or the same horn heard from several points of a vehicle). Empty slots are skipped.
class CARHORN : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> audioSource, audioSource1, audioSource2, audioSource3, audioSource4,
      audioSource5, audioSource6, audioSource7, audioSource8, audioSource9;
  platform::Ref<platform::GameObject> efeitos;  // kept for the scene; nothing uses it

  CARHORN() = default;
  CARHORN(const CARHORN&) = default;

  void playHorn();
  void stopHorn();

  // The ten slots in order, audioSource first.
  std::array<platform::Ref<platform::AudioSource>*, 10> sources();
};
