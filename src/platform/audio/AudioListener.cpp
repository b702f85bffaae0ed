#include "platform/audio/AudioListener.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/World.hpp"

namespace platform {

// A listener does not make an AudioSystem of its own: the system, when made, picks up the
// listeners already enabled.
void AudioListener::onEnable() {
  if (auto* s = world().service<AudioSystem>()) s->listenerEnabled(*this);
}

void AudioListener::onDisable() {
  if (auto* s = world().service<AudioSystem>()) s->listenerDisabled(*this);
}

}  // namespace platform
