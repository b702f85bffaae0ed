/*
 * Starts or stops all assigned horn sources by walking one list of slots.
 */
#include "props/CARHORN.hpp"

// Points at the members themselves, so writing through an entry changes this object's slot.
std::array<platform::Ref<platform::AudioSource>*, 10> CARHORN::sources() {
  return {&audioSource,  &audioSource1, &audioSource2, &audioSource3, &audioSource4,
          &audioSource5, &audioSource6, &audioSource7, &audioSource8, &audioSource9};
}

void CARHORN::playHorn() {
  for (auto* slot : sources())
    if (auto* s = slot->get()) s->play();
}

void CARHORN::stopHorn() {
  for (auto* slot : sources())
    if (auto* s = slot->get()) s->stop();
}
