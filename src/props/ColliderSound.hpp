#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

// Plays a sound and two particle effects while its object touches the ground (a collider whose
// object is tagged "Ground"): a tyre's roll and dust, a landing's thud. The audio source on the
// same object plays `groundSound`.
class ColliderSound : public platform::Component {
 public:
  std::shared_ptr<platform::AudioClip> groundSound;
  platform::Ref<platform::ParticleSystem> particleSystem;
  platform::Ref<platform::ParticleSystem> particleSystem1;

  ColliderSound() = default;
  ColliderSound(const ColliderSound&) = default;

  void onStart() override;
  void onContactEnter(const platform::Collision& c) override;
  void onContactExit(const platform::Collision& c) override;

  bool onGround() const { return onGround_; }

 private:
  platform::Ref<platform::AudioSource> groundAudio_;
  bool onGround_ = false;
};
