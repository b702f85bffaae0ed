#pragma once
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

// A button's press and release clicks. Each sound cuts the other short, so a quick tap sounds
// as one click and a release never plays over its press.
class ButtonSound : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> buttonPressSound;
  platform::Ref<platform::AudioSource> buttonReleaseSound;

  ButtonSound() = default;
  ButtonSound(const ButtonSound&) = default;

  void PlayButtonPressSound();
  void PlayButtonReleaseSound();

  platform::AudioSource* lastPlayedSource() const { return lastPlayedSource_.get(); }

 private:
  void playCutting(const platform::Ref<platform::AudioSource>& next);
  platform::Ref<platform::AudioSource> lastPlayedSource_;
};
