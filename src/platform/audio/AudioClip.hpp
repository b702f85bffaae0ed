#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A mono sound held in memory as float PCM in -1..1, made by code (AudioSynth) or from 16-bit
// samples. Immutable once built, so one clip is shared by every source that plays it
// (std::shared_ptr<AudioClip>); the audio device keeps its own copy of the samples.
class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 192000;

  // Samples outside -1..1 are clamped and non-finite ones become 0, with one warning line;
  // a sample rate outside 1000..192000 Hz falls back to 44100 Hz with a warning.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  static std::shared_ptr<AudioClip> make(std::string name, int sampleRate, std::vector<float> samples);
  static std::shared_ptr<AudioClip> fromPcm16(std::string name, int sampleRate, std::span<const int16_t> samples);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return 1; }
  size_t frames() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  // Process-wide unique id (never reused), so caches can key on a clip without holding it.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
  uint64_t id_;
};

}  // namespace platform
