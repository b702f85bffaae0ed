#pragma once
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/World.hpp"

namespace propstest {

constexpr int kRate = 44100;

// A source on `g` with a loud looping tone, so that "playing" stays true until stopped.
inline platform::AudioSource& toneSource(platform::GameObject& g, float hz = 440.0f, float seconds = 2.0f,
                                         bool loop = true) {
  auto& s = g.addComponent<platform::AudioSource>();
  s.setClip(platform::AudioSynth::sineTone(hz, seconds, 0.5f));
  s.setLoop(loop);
  return s;
}

inline platform::AudioSystem& loopback(platform::World& w) {
  return w.ensure<platform::AudioSystem>(platform::AudioOptions{platform::AudioMode::Loopback, "", kRate, 1});
}

}  // namespace propstest
