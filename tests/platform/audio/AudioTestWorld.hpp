#pragma once
// A World with a loopback AudioSystem, and helpers to make sources in it.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/World.hpp"

namespace audiotest {

// There is no sound card here: OpenAL's default device is its null output, as the test runner
// also sets (an explicit setting wins). Read by OpenAL at its first use, after this.
inline const bool kNullOutputByDefault = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

struct AudioTestWorld {
  static constexpr int kRate = 44100;

  explicit AudioTestWorld(int channels = 1, int maxVoices = 64)
      : audio(world.ensure<platform::AudioSystem>(
            platform::AudioOptions{platform::AudioMode::Loopback, "", kRate, channels, maxVoices})) {}

  // A source on a new object, started by a frame (onStart) and, if asked, playing.
  platform::AudioSource& source(std::shared_ptr<platform::AudioClip> clip, bool play = true, bool loop = true,
                                const std::string& name = "source") {
    auto& g = world.scene().createObject(name);
    auto& s = g.addComponent<platform::AudioSource>();
    s.setClip(std::move(clip));
    s.setLoop(loop);
    frame();
    if (play) s.play();
    return s;
  }
  void frame(float dt = 1.0f / 60.0f) { world.frame(dt); }
  // `seconds` of the mix, channels interleaved.
  std::vector<float> render(double seconds) { return audio.renderLoopback(int(seconds * kRate)); }

  platform::World world;
  platform::AudioSystem& audio;
};

}  // namespace audiotest
