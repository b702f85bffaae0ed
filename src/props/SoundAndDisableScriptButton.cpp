/*
 * The first source alone decides when both restart, so the second starts over with it even if its
 * own clip hasn't ended.
 */
#include "props/SoundAndDisableScriptButton.hpp"

void SoundAndDisableScriptButton::onUpdate() {
  auto* first = audioSource.get();
  auto* second = audioSource1.get();
  if (held_) {
    if (first && !first->isPlaying()) {
      first->setClip(audioClip);
      first->play();
      if (second) {
        second->setClip(audioClip1);
        second->play();
      }
    }
  } else {
    if (first) first->stop();
    if (second) second->stop();
  }
}
