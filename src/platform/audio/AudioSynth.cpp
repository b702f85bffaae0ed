/*
 * Builds short sound clips sample by sample and shares them through one process-wide cache. A
 * request looks up its key under a lock and, on a miss, runs the matching generator while still
 * holding that lock, so callers with equal keys get one clip. The generators for clicks and thuds
 * seed a random stream, mix decaying sines with filtered noise in double precision, then fade, set
 * the peak and convert to float. No generator touches the cache, so calling one directly makes a
 * fresh clip.
 */
#include "platform/audio/AudioSynth.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/audio/SynthDsp.hpp"
#include "platform/core/Log.hpp"

namespace platform {

using synth::kTwoPi;

namespace {

// One lock guards both maps. Tones are keyed by the exact floats asked for, so 440 Hz for 1 s and
// for 1.5 s are separate clips.
struct Cache {
  std::mutex mutex;
  std::map<std::pair<SynthSound, uint32_t>, std::shared_ptr<AudioClip>> sounds;
  std::map<std::tuple<float, float, float>, std::shared_ptr<AudioClip>> tones;
};

// Built on first use, so other static objects may ask for sounds during start-up without depending
// on initialisation order.
Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::string_view synthSoundName(SynthSound s) {
  switch (s) {
    case SynthSound::EngineLoop: return "engine loop";
    case SynthSound::Horn: return "horn";
    case SynthSound::ButtonPress: return "button press";
    case SynthSound::ButtonRelease: return "button release";
    case SynthSound::TyreScrape: return "tyre scrape";
    case SynthSound::Thud: return "thud";
  }
  return "unknown";
}

std::shared_ptr<AudioClip> AudioSynth::get(SynthSound sound, uint32_t seed) {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  // Indexing inserts a null slot for a new key, and null means "not made yet". Were the generator
  // to throw, the slot would stay null and the next call would try again.
  auto& slot = c.sounds[{sound, seed}];
  if (!slot) slot = generate(sound, seed);
  return slot;
}

std::shared_ptr<AudioClip> AudioSynth::sineTone(float hz, float seconds, float amplitude) {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  // The key holds the arguments as given, before generateSineTone corrects them: a request for 0
  // Hz is stored under 0 although it sounds at 440 Hz.
  auto& slot = c.tones[{hz, seconds, amplitude}];
  if (!slot) slot = generateSineTone(hz, seconds, amplitude);
  return slot;
}

void AudioSynth::clearCache() {
  // Drops only the cache's own references. A clip still held elsewhere lives on, and the next
  // request for its key makes a second, separate clip.
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.sounds.clear();
  c.tones.clear();
}

std::shared_ptr<AudioClip> AudioSynth::generate(SynthSound sound, uint32_t seed) {
  switch (sound) {
    case SynthSound::EngineLoop: {
      EngineLoopSettings s;
      s.seed = seed;
      return generateEngineLoop(s);
    }
    case SynthSound::Horn: return generateHorn(seed);
    case SynthSound::ButtonPress: return generateClick(seed, true);
    case SynthSound::ButtonRelease: return generateClick(seed, false);
    case SynthSound::TyreScrape: return generateTyreScrape(seed);
    case SynthSound::Thud: return generateThud(seed);
  }
  log::warn("AudioSynth: unknown sound {}; making a thud", static_cast<int>(sound));
  return generateThud(seed);
}

// Each bad argument is replaced on its own and the rest are kept. The sample rate must be settled
// first, because the highest allowed pitch is half of it.
std::shared_ptr<AudioClip> AudioSynth::generateSineTone(float hz, float seconds, float amplitude, int sampleRate) {
  if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
    log::warn("AudioSynth: sine tone sample rate {} Hz is out of range; using {} Hz", sampleRate, kSampleRate);
    sampleRate = kSampleRate;
  }
  const double sr = sampleRate;
  if (!std::isfinite(hz) || hz < 1.0f || hz > sr / 2) {
    log::warn("AudioSynth: sine tone of {} Hz is outside 1..{} Hz; using 440 Hz", hz, sr / 2);
    hz = 440.0f;
  }
  if (!std::isfinite(seconds) || seconds < 0.001f || seconds > 60.0f) {
    log::warn("AudioSynth: sine tone of {} s is outside 0.001..60 s; using 1 s", seconds);
    seconds = 1.0f;
  }
  if (!std::isfinite(amplitude) || amplitude < 0.0f || amplitude > 1.0f) {
    log::warn("AudioSynth: sine tone amplitude {} is outside 0..1; clamped", amplitude);
    // Clamping suits finite values, so 1.7 becomes 1. NaN would pass through std::clamp unchanged,
    // so it and the infinities get 0.5.
    amplitude = std::isfinite(amplitude) ? std::clamp(amplitude, 0.0f, 1.0f) : 0.5f;
  }
  // Whole cycles, as nearly as whole samples allow, so the tone loops without a seam.
  const double cycles = std::max(1.0, std::round(hz * static_cast<double>(seconds)));
  // For 440 Hz and 0.01 s at 44100 Hz, 4.4 cycles round to 4, which take 400.9 samples, so 401 are
  // made. At least one cycle is kept: 1 Hz for 0.001 s yields a full second.
  const auto len = static_cast<size_t>(std::max(1.0, std::round(cycles * sr / hz)));
  std::vector<float> out(len);
  for (size_t n = 0; n < len; ++n)
    out[n] = amplitude * static_cast<float>(std::sin(kTwoPi * hz * static_cast<double>(n) / sr));
  return AudioClip::make(fmt::format("sine {} Hz", hz), sampleRate, std::move(out));
}

std::shared_ptr<AudioClip> AudioSynth::generateClick(uint32_t seed, bool press) {
  const double sr = kSampleRate;
  // The two offsets give press and release different random streams for the same seed. The order
  // of the draws below is part of the sound: moving one changes what each seed produces.
  synth::Rng rng(seed * 2654435761ULL + (press ? 11 : 23));
  // A plastic key: a bright tick, the short ring of the housing and a puff of noise at contact.
  const double tickHz = (press ? 2300.0 : 3200.0) * (1 + 0.03 * rng.bipolar());
  const double tickTau = press ? 0.0011 : 0.0008;
  const double bodyHz = (press ? 620.0 : 900.0) * (1 + 0.03 * rng.bipolar());
  const double bodyTau = press ? 0.0035 : 0.0025;
  const auto len = static_cast<size_t>(0.05 * sr);
  // The noise has its own buffer because the high-pass must not thin out the tones.
  std::vector<double> tone(len), noise(len);
  for (size_t n = 0; n < len; ++n) {
    const double t = static_cast<double>(n) / sr;
    // Rises from 0 at the first sample to about 63% after 0.15 ms, so the clip starts from silence
    // and not with a jump.
    const double attack = 1 - std::exp(-t / 0.00015);
    tone[n] = attack * (std::exp(-t / tickTau) * std::sin(kTwoPi * tickHz * t) +
                        0.35 * std::exp(-t / bodyTau) * std::sin(kTwoPi * bodyHz * t));
    noise[n] = 0.6 * attack * std::exp(-t / 0.00035) * rng.bipolar();
  }
  synth::filterOnce(noise, synth::Biquad::highPass(1500, 0.7, sr));
  for (size_t n = 0; n < len; ++n) tone[n] += noise[n];
  // The peak is set last, so that it is measured on the mixed and faded signal.
  synth::fadeOutTail(tone, 0.01, sr);
  synth::normalise(tone, press ? 0.7 : 0.5);
  return AudioClip::make(press ? "button press" : "button release", kSampleRate, synth::toFloat(tone));
}

std::shared_ptr<AudioClip> AudioSynth::generateThud(uint32_t seed) {
  const double sr = kSampleRate;
  synth::Rng rng(seed * 40503ULL + 7);
  // A heavy body hitting the ground: a low knock whose pitch falls as it settles, the higher
  // knocks of its panels (what a phone's small speaker can give), and the dull crunch of the
  // contact.
  const double baseHz = 48.0 * (1 + 0.05 * rng.bipolar());
  const double dropHz = 75.0 * (1 + 0.1 * rng.bipolar());
  const double bodyTau = 0.085 * (1 + 0.1 * rng.bipolar());
  const double knockHz = 165.0 * (1 + 0.05 * rng.bipolar());
  const double panelHz = 310.0 * (1 + 0.05 * rng.bipolar());
  const auto len = static_cast<size_t>(0.5 * sr);
  std::vector<double> out(len), crunch(len);
  double phase = 0;
  for (size_t n = 0; n < len; ++n) {
    const double t = static_cast<double>(n) / sr;
    const double attack = 1 - std::exp(-t / 0.0012);
    out[n] = attack * (std::exp(-t / bodyTau) * std::sin(phase) +
                       0.6 * std::exp(-t / 0.04) * std::sin(kTwoPi * knockHz * t) +
                       0.35 * std::exp(-t / 0.02) * std::sin(kTwoPi * panelHz * t));
    // The pitch changes over time, so the phase is summed step by step; sin(2π·f·t) with a moving
    // f would give the wrong pitch. With unvaried values it starts at 48 + 75 = 123 Hz and is near
    // 75.6 Hz after 35 ms.
    phase += kTwoPi * (baseHz + dropHz * std::exp(-t / 0.035)) / sr;
    crunch[n] = 2.5 * std::exp(-t / 0.012) * rng.bipolar();
  }
  // Filtered before mixing, so only the contact noise is dulled and the knocks keep their upper
  // partials.
  synth::filterOnce(crunch, synth::Biquad::lowPass(1200, 0.7, sr));
  for (size_t n = 0; n < len; ++n) out[n] += crunch[n];
  synth::fadeOutTail(out, 0.05, sr);
  synth::normalise(out, 0.9);
  return AudioClip::make("thud", kSampleRate, synth::toFloat(out));
}

}  // namespace platform
