#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Subsystem.hpp"

namespace platform {

class World;
class AudioClip;
class AudioSource;
class AudioListener;
class AudioDeviceOpening;

enum class AudioMode {
  Device,    // the system's output device (silent, with one info line, when there is none)
  Loopback,  // mixes into memory on request (renderLoopback), for tests and offline renders
  Silent,    // no device: sources keep their play state by the clock but nothing is heard
};

struct AudioOptions {
  AudioMode mode = AudioMode::Device;
  std::string deviceName;  // Device mode: empty for the default output
  int sampleRate = 44100;  // Loopback mode: mix rate, 8000..192000 Hz
  int channels = 2;        // Loopback mode: 1 (mono) or 2 (stereo, interleaved left, right)
  int maxVoices = 64;      // sounds mixed at once, 1..256; more play on as silent virtual voices
  // Device mode: the device being opened (AudioDeviceOpening), used instead of opening
  // deviceName here. Until it is open the system runs as in Device mode with every sound on a
  // silent virtual voice; then the sounds still playing move onto the device at their place in
  // the clip (or it runs silent, with the usual info line, when the device could not be opened).
  std::shared_ptr<AudioDeviceOpening> opening;
};

// The World's audio service (world.ensure<AudioSystem>(options)): the device, the voices that
// sources play on, the sample buffers of the clips in use, and the listener. Once per frame,
// after every onLateUpdate (render()), it moves the voices of positional sources relative to the
// active listener and frees the voices that have finished.
//
// Positional sound: a source's distance fall-off is min / max(distance, min) beyond its minimum
// distance, held at its value at the maximum distance beyond that, and the sound is panned by
// its direction from the listener. Audio plays in real time: the game's time scale does not
// slow it.
class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(World& world, AudioOptions options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // What runs: Silent when the requested device could not be opened.
  AudioMode mode() const;
  bool silent() const { return mode() == AudioMode::Silent; }

  // Gain of everything heard, 0..1 (values outside are clamped; non-finite ones are ignored
  // with a warning).
  void setMasterVolume(float volume);
  float masterVolume() const;

  // Loopback mode: applies the sources' current settings and positions, then mixes the next
  // `frames` frames (0..10 minutes' worth) and returns them, channels interleaved. Other modes
  // return silence of the same size, with a warning.
  std::vector<float> renderLoopback(int frames);
  int outputSampleRate() const;
  int outputChannels() const;

  // Voices now sounding (including paused and virtual ones), and clips held on the device.
  int voiceCount() const;
  int bufferCount() const;

  void render() override;

  // A playing sound of a source, as the source refers to it: a stale id reads as stopped.
  struct VoiceId {
    uint32_t system = 0;
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
  };

 private:
  friend class AudioSource;
  friend class AudioListener;
  enum class VoiceState { Stopped, Playing, Paused };

  VoiceId startVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
  void stopVoice(VoiceId id);
  void stopVoicesOf(const AudioSource& owner);
  void pauseVoicesOf(const AudioSource& owner, bool paused);
  VoiceState voiceState(VoiceId id) const;
  double voiceTime(VoiceId id) const;
  // Pushes the owner's pitch, volume, loop and position to its voices now.
  void refreshVoicesOf(const AudioSource& owner);
  void listenerEnabled(AudioListener& listener);
  void listenerDisabled(AudioListener& listener);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
