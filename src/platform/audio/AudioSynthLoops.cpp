// The seamless loops of AudioSynth: every event is written into the loop buffer circularly and
// every filter runs over the loop as if it had been playing forever, so the last sample leads
// into the first as smoothly as any two neighbours.
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSynth.hpp"
#include "platform/audio/SynthDsp.hpp"
#include "platform/core/Log.hpp"

namespace platform {

using synth::kTwoPi;

namespace {

// One resonance of the exhaust: frequency (Hz), decay time constant (s), relative strength.
struct Mode {
  double hz, tau, gain;
};
// The muffled boom of the silencer and the pipe's overtones; higher modes die away faster.
// The middle modes carry most of the sound, since a phone's speaker gives little below 200 Hz.
constexpr Mode kExhaustModes[] = {
    {55.0, 0.022, 0.50},  {118.0, 0.018, 0.70}, {240.0, 0.012, 0.80}, {395.0, 0.010, 0.75},
    {690.0, 0.007, 0.60}, {1150.0, 0.005, 0.40}, {1800.0, 0.003, 0.22}, {2700.0, 0.002, 0.10},
};
constexpr int kModeCount = static_cast<int>(std::size(kExhaustModes));

EngineLoopSettings validated(const EngineLoopSettings& in) {
  EngineLoopSettings s = in;
  const EngineLoopSettings d;
  if (!std::isfinite(s.firingHz) || s.firingHz < 5.0f || s.firingHz > 200.0f) {
    log::warn("AudioSynth: engine firing rate {} Hz is outside 5..200 Hz; using {} Hz", s.firingHz, d.firingHz);
    s.firingHz = d.firingHz;
  }
  if (s.cycles < 4 || s.cycles > 400) {
    log::warn("AudioSynth: engine loop of {} cycles is outside 4..400; using {}", s.cycles, d.cycles);
    s.cycles = d.cycles;
  }
  if (!std::isfinite(s.jitter) || s.jitter < 0.0f || s.jitter > 2.0f) {
    log::warn("AudioSynth: engine jitter {} is outside 0..2; using {}", s.jitter, d.jitter);
    s.jitter = d.jitter;
  }
  if (s.sampleRate < AudioClip::kMinSampleRate || s.sampleRate > AudioClip::kMaxSampleRate) {
    log::warn("AudioSynth: engine sample rate {} Hz is out of range; using {} Hz", s.sampleRate, d.sampleRate);
    s.sampleRate = d.sampleRate;
  }
  return s;
}

// Soft saturation of a buffer normalised to peak 1: the grit of a loud exhaust.
void saturate(std::vector<double>& buf, double drive) {
  synth::normalise(buf, 1.0);
  const double k = 1.0 / std::tanh(drive);
  for (double& v : buf) v = std::tanh(drive * v) * k;
}

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::generateEngineLoop(const EngineLoopSettings& settings) {
  const EngineLoopSettings s = validated(settings);
  const double sr = s.sampleRate;
  const double j = s.jitter;
  const auto len = static_cast<size_t>(std::llround(s.cycles * sr / s.firingHz));
  const double period = static_cast<double>(len) / s.cycles;  // samples per firing cycle
  synth::Rng rng(static_cast<uint64_t>(s.seed) * 0x9E3779B97F4A7C15ULL + 0xE61);

  std::vector<double> body(len), gas(len), intake(len), mech(len);
  for (int c = 0; c < s.cycles; ++c) {
    // Each burn differs a little in timing and strength, and now and then one is weak: the
    // unevenness that makes a single sound alive rather than like a buzzer.
    double strength = 1.0 + 0.10 * j * rng.bipolar();
    if (rng.uniform() < 0.06 * j) strength *= 0.72;
    const double start = c * period + 0.012 * j * period * rng.bipolar();

    double hz[kModeCount], tau[kModeCount], gain[kModeCount];
    for (int m = 0; m < kModeCount; ++m) {
      hz[m] = kExhaustModes[m].hz * (1 + 0.02 * j * rng.bipolar());
      tau[m] = kExhaustModes[m].tau * (1 + 0.12 * j * rng.bipolar());
      gain[m] = kExhaustModes[m].gain * (1 + 0.15 * j * rng.bipolar());
    }
    // Blowdown: the pressure pulse when the exhaust valve opens rings the pipe's modes. Its
    // onset rises over `kAttack` s: (1 − e^(−t/a)) × e^(−t/τ) is the mode less one decaying at
    // the rate 1/a + 1/τ.
    constexpr double kAttack = 0.0007;
    for (int m = 0; m < kModeCount; ++m) {
      synth::addDampedSine(body, start, sr, strength * gain[m], tau[m], hz[m]);
      synth::addDampedSine(body, start, sr, -strength * gain[m], 1.0 / (1.0 / kAttack + 1.0 / tau[m]), hz[m]);
    }
    // The rush of gas through the silencer.
    const double gasLevel = 3.0 * strength * (1 + 0.2 * j * rng.bipolar());
    synth::addNoiseBurst(gas, start, sr, gasLevel, 0.0008, 0.014, rng);
    // The intake stroke draws air through the filter box half a cycle later.
    const double intakeLevel = 1.0 * (1 + 0.2 * j * rng.bipolar());
    synth::addNoiseBurst(intake, start + 0.52 * period, sr, intakeLevel, 0.004, 0.03, rng);
    // Tappet ticks as the valves close.
    for (double at : {0.30, 0.78}) {
      const double tickHz = 2900.0 * (1 + 0.05 * rng.bipolar());
      const double tickLevel = 0.05 * (1 + 0.3 * j * rng.bipolar());
      synth::addDampedSine(mech, start + at * period, sr, tickLevel, 0.0006, tickHz);
    }
  }
  // Chain and valve-train rattle, louder twice per firing cycle (once per turn of the crank);
  // the modulation has a whole number of periods in the loop.
  for (size_t n = 0; n < len; ++n) {
    const double crank = std::sin(kTwoPi * 2.0 * s.cycles * static_cast<double>(n) / static_cast<double>(len));
    mech[n] += 0.035 * (1 + 0.6 * crank) * rng.bipolar();
  }
  synth::filterLoop(gas, synth::Biquad::bandPass(850, 0.8, sr));
  synth::filterLoop(gas, synth::Biquad::lowPass(3000, 0.7, sr));
  synth::filterLoop(intake, synth::Biquad::lowPass(320, 0.7, sr));
  synth::filterLoop(mech, synth::Biquad::highPass(1200, 0.7, sr));

  std::vector<double> out(len);
  for (size_t n = 0; n < len; ++n) out[n] = body[n] + gas[n] + intake[n] + mech[n];
  saturate(out, 1.5);
  synth::removeMean(out);
  synth::normalise(out, 0.9);
  return AudioClip::make(fmt::format("engine loop {}", s.seed), s.sampleRate, synth::toFloat(out));
}

std::shared_ptr<AudioClip> AudioSynth::generateHorn(uint32_t seed) {
  const double sr = kSampleRate;
  synth::Rng rng(static_cast<uint64_t>(seed) * 0xD1B54A32D192ED03ULL + 0x40);
  // Two electric horns a minor third apart, each a buzzing diaphragm: every harmonic present,
  // lifted around the diaphragm's resonance. Both tones have whole cycles in the half-second
  // loop, so their harmonics do too, and a sine table indexed modulo the loop serves them all.
  const size_t len = static_cast<size_t>(0.5 * sr);
  std::vector<double> table(len);
  for (size_t n = 0; n < len; ++n) table[n] = std::sin(kTwoPi * static_cast<double>(n) / static_cast<double>(len));
  struct Tone {
    uint64_t cycles;  // per loop
    double gain;
  };
  const Tone tones[] = {{210, 1.0}, {252, 0.8}};  // 420 Hz and 504 Hz
  std::vector<double> out(len);
  for (const Tone& tone : tones) {
    const double hz = static_cast<double>(tone.cycles) * sr / static_cast<double>(len);
    for (uint64_t k = 1; static_cast<double>(k) * hz < 0.42 * sr; ++k) {
      const double f = static_cast<double>(k) * hz;
      const double res = (f - 2500.0) / 600.0;
      const double amp = tone.gain * std::pow(static_cast<double>(k), -0.85) * (1 + 3.0 / (1 + res * res));
      // Sine phases (each partial starts at zero) so the horn starts from silence; the signs
      // vary with the seed.
      const double sign = rng.uniform() < 0.5 ? -1.0 : 1.0;
      const uint64_t step = k * tone.cycles;
      for (size_t n = 0; n < len; ++n) out[n] += sign * amp * table[(step * n) % len];
    }
  }
  // The diaphragm's contact chatters at 50 Hz (25 whole cycles in the loop).
  for (size_t n = 0; n < len; ++n) out[n] *= 1 + 0.12 * table[(25 * n) % len];
  synth::normalise(out, 0.8);
  return AudioClip::make("horn", kSampleRate, synth::toFloat(out));
}

std::shared_ptr<AudioClip> AudioSynth::generateTyreScrape(uint32_t seed) {
  const double sr = kSampleRate;
  synth::Rng rng(static_cast<uint64_t>(seed) * 0xA24BAED4963EE407ULL + 0x5c);
  const size_t len = static_cast<size_t>(1.5 * sr);
  std::vector<double> hiss(len), rumble(len), grit(len), crackle(len);
  for (size_t n = 0; n < len; ++n) {
    hiss[n] = rng.bipolar();
    rumble[n] = rng.bipolar();
  }
  synth::filterLoop(hiss, synth::Biquad::bandPass(2200, 0.7, sr));
  synth::filterLoop(hiss, synth::Biquad::highPass(900, 0.7, sr));
  synth::filterLoop(rumble, synth::Biquad::bandPass(330, 1.2, sr));
  // The surface is rough: the drag swells and fades in short grains...
  std::fill(grit.begin(), grit.end(), 0.45);
  const int grains = static_cast<int>(70 * 1.5);
  for (int g = 0; g < grains; ++g) {
    const double at = rng.uniform() * static_cast<double>(len);
    const double dur = 0.004 + 0.026 * rng.uniform();
    const double amp = 0.2 + 0.8 * rng.uniform();
    synth::addWrapped(grit, at, dur, sr, [&](double t) { return amp * (0.5 - 0.5 * std::cos(kTwoPi * t / dur)); });
  }
  // ...and stones and bits of metal crack against it now and then.
  const int cracks = static_cast<int>(40 * 1.5);
  for (int k = 0; k < cracks; ++k) {
    const double at = rng.uniform() * static_cast<double>(len);
    const double hz = 4000.0 + 2000.0 * rng.uniform();
    const double amp = 0.3 + 0.6 * rng.uniform();
    synth::addWrapped(crackle, at, 0.003, sr,
                      [&](double t) { return amp * std::exp(-t / 0.00025) * std::sin(kTwoPi * hz * t); });
  }
  std::vector<double> out(len);
  for (size_t n = 0; n < len; ++n) out[n] = (0.8 * hiss[n] + 0.6 * rumble[n]) * grit[n] + 0.5 * crackle[n];
  synth::removeMean(out);
  synth::normalise(out, 0.75);
  return AudioClip::make("tyre scrape", kSampleRate, synth::toFloat(out));
}

}  // namespace platform
