/*
 * Compares the body's speed with the threshold every update and acts on crossings alone; a body at
 * rest from the outset plays the sound on the first update.
 */
#include "props/ObjectSound.hpp"

void ObjectSound::onUpdate() {
  auto* body = objectRigidbody.get();
  if (!body) return;
  const float speed = body->velocity().length();
  auto* source = objectAudioSource.get();
  if (speed <= velocityThreshold && !stopSoundPlaying_) {
    stopSoundPlaying_ = true;
    if (source) {
      source->setVolume(objectStopSoundVolume);
      source->play();
    }
  } else if (speed > velocityThreshold && stopSoundPlaying_) {
    stopSoundPlaying_ = false;
    if (source) source->stop();
  }
}
