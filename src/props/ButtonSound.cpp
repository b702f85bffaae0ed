/*
 * Both sounds go through playCutting, which stops the remembered source before starting the next,
 * so a source can follow itself.
 */
#include "props/ButtonSound.hpp"

void ButtonSound::playCutting(const platform::Ref<platform::AudioSource>& next) {
  if (auto* last = lastPlayedSource_.get()) last->stop();
  if (auto* s = next.get()) s->play();
  lastPlayedSource_ = next;
}

void ButtonSound::PlayButtonPressSound() { playCutting(buttonPressSound); }

void ButtonSound::PlayButtonReleaseSound() { playCutting(buttonReleaseSound); }
