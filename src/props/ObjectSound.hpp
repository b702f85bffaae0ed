#pragma once
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

// Plays a sound once when its body comes (nearly) to rest and stops it when the body moves
// again: a knocked-over bin's last rattle, a cone settling.
class ObjectSound : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> objectAudioSource;
  platform::Ref<platform::RigidBody> objectRigidbody;
  float velocityThreshold = 0.1f;     // m/s: at or below it the body counts as at rest
  float objectStopSoundVolume = 0.5f; // 0..1, set each time the sound starts

  ObjectSound() = default;
  ObjectSound(const ObjectSound&) = default;

  void onUpdate() override;

  bool stopSoundPlaying() const { return stopSoundPlaying_; }

 private:
  bool stopSoundPlaying_ = false;
};
