#pragma once
// Private to the audio folder: the mixer behind AudioSystem, and the output it feeds (the
// system's sound device through SDL, or memory for a loopback render).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

// A fixed set of voices, each playing one mono clip at its own pitch (linear interpolation),
// gain and stereo pan, summed into the output. Gain and pan changes glide over a few
// milliseconds so that a moving source does not click. Thread-safe: the device pulls mixes from
// its own thread while the game changes voices.
class AudioMixer {
 public:
  enum class State { Stopped, Playing, Paused };
  struct Params {
    float pitch = 1.0f;  // playback rate; 1 plays the clip at its own sample rate
    float gain = 1.0f;   // 0..1
    float pan = 0.0f;    // -1 (left) .. 1 (right); ignored by a mono output
    bool loop = false;
  };

  AudioMixer() = default;
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // False, with the reason in `why`, when no output could be opened. `voices` (1..256) is how
  // many clips can sound at once.
  bool openOutput(const std::string& deviceName, int voices, std::string& why);
  bool openLoopback(int sampleRate, int channels, int voices, std::string& why);
  void close();

  bool isOpen() const { return open_; }
  bool isLoopback() const { return open_ && !device_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::string& deviceName() const { return name_; }
  // Mixes the next `frames` frames (channels interleaved) into `out` (loopback only).
  void renderLoopback(float* out, int frames);

  // A free voice (1..voices), or 0 when every one is taken.
  uint32_t acquireVoice();
  void releaseVoice(uint32_t voice);
  // Stops the voice and gives it this clip (null: none), from its start.
  void setClip(uint32_t voice, std::shared_ptr<const AudioClip> clip);
  void setParams(uint32_t voice, const Params& params);
  // Playing from the start when stopped; resuming when paused.
  void play(uint32_t voice);
  void pause(uint32_t voice);
  void stop(uint32_t voice);
  State state(uint32_t voice) const;
  // Seconds into the clip at its own rate.
  double offset(uint32_t voice) const;
  void setMasterGain(float gain);

  // Sums every playing voice into `out` (frames x channels, overwritten). Called with mutex_ held.
  void mix(float* out, int frames);

 private:
  struct Voice {
    bool taken = false;
    State state = State::Stopped;
    std::shared_ptr<const AudioClip> clip;
    Params params;
    double position = 0;         // in clip frames
    float gain[2] = {0, 0};      // per output channel, now
    float target[2] = {0, 0};    // per output channel, where the glide is heading
    bool fresh = true;           // starts at its target, without a glide
  };
  Voice* find(uint32_t voice);
  const Voice* find(uint32_t voice) const;
  void retarget(Voice& v);
  void mixVoice(Voice& v, float* out, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  bool open_ = false;
  uint32_t device_ = 0;  // SDL's audio device id; 0 for loopback
  int sampleRate_ = 0;
  int channels_ = 2;
  float master_ = 1.0f;
  std::string name_;
};

}  // namespace platform
