/*
 * Builds clips whose rate and samples are already in range for playback. The factories, make() and
 * fromPcm16(), both end in the constructor, which repairs bad input with a warning instead of
 * refusing it.
 */
#include "platform/audio/AudioClip.hpp"

#include <atomic>
#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
// Starts at 1, so no clip gets the id 0 short of the 64-bit counter wrapping.
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), id_(nextClipId++) {
  if (sampleRate_ < kMinSampleRate || sampleRate_ > kMaxSampleRate) {
    log::warn("AudioClip '{}': sample rate {} Hz is outside {}..{} Hz; using {} Hz", name_, sampleRate_,
              kMinSampleRate, kMaxSampleRate, kDefaultSampleRate);
    // Only the rate changes; nothing is resampled, so the same samples now last a different time.
    sampleRate_ = kDefaultSampleRate;
  }
  size_t nonFinite = 0, clipped = 0;
  for (float& s : samples_) {
    // Tested first because NaN fails both range comparisons below and would slip through them.
    if (!std::isfinite(s)) {
      s = 0.0f;
      ++nonFinite;
    } else if (s > 1.0f || s < -1.0f) {
      s = s > 0 ? 1.0f : -1.0f;
      ++clipped;
    }
  }
  if (nonFinite || clipped)
    log::warn("AudioClip '{}': {} non-finite samples set to 0, {} samples clamped to -1..1", name_, nonFinite,
              clipped);
}

std::shared_ptr<AudioClip> AudioClip::make(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, int sampleRate, std::span<const int16_t> samples) {
  std::vector<float> f(samples.size());
  // -32768 becomes -1 and 32767 about 0.99997, so the constructor finds nothing to clamp.
  for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return make(std::move(name), sampleRate, std::move(f));
}

}  // namespace platform
