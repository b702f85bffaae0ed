/*
 * Measures synthesised sounds as signals, since there are no reference recordings to compare with.
 * The parameterised suites run the same checks on each sound in a list: repeatable per seed,
 * bounded, audible, cached, and for loops free of a jump at the wrap. The remaining tests look at
 * the engine loop's pulses, the sine tone's accuracy and the character of single sounds. The seam
 * measure is itself tested on sines cut at known points, so that a pass by the loops means
 * something.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/audio/AudioSynth.hpp"
#include "platform/core/Log.hpp"
#include "SignalAnalysis.hpp"

using namespace platform;
using namespace audiotest;

namespace {

constexpr SynthSound kAllSounds[] = {SynthSound::EngineLoop, SynthSound::Horn,       SynthSound::ButtonPress,
                                     SynthSound::ButtonRelease, SynthSound::TyreScrape, SynthSound::Thud};
constexpr SynthSound kLoops[] = {SynthSound::EngineLoop, SynthSound::Horn, SynthSound::TyreScrape};

// The span refers to the clip's own samples, so the clip must outlive it. A clip returned straight
// into the call lives until the full expression ends, which is long enough for a measurement.
std::span<const float> view(const std::shared_ptr<AudioClip>& c) { return c->samples(); }

}  // namespace

class EverySynthSound : public ::testing::TestWithParam<SynthSound> {};

TEST_P(EverySynthSound, IsDeterministicBoundedAndAudible) {
  const SynthSound s = GetParam();
  auto a = AudioSynth::generate(s, 7), b = AudioSynth::generate(s, 7), other = AudioSynth::generate(s, 8);
  EXPECT_EQ(a->samples(), b->samples()) << "same seed, same sound";
  EXPECT_NE(a->samples(), other->samples()) << "the seed changes the sound";
  EXPECT_EQ(a->sampleRate(), AudioSynth::kSampleRate);
  EXPECT_GT(a->length(), 0.02);
  EXPECT_LT(a->length(), 3.0);
  for (float v : a->samples()) ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= 1.0f);
  EXPECT_GT(peak(view(a)), 0.3);
  EXPECT_GT(rms(view(a)), 0.01);
}

TEST_P(EverySynthSound, IsBuiltOnceAndShared) {
  auto first = AudioSynth::get(GetParam(), 3);
  // Comparing shared pointers compares the objects they point to: the same sound and seed must
  // give the very same clip, and another seed another one. The check after these compares samples,
  // because generate() builds a new clip.
  EXPECT_EQ(first, AudioSynth::get(GetParam(), 3));
  EXPECT_NE(first, AudioSynth::get(GetParam(), 4));
  EXPECT_EQ(first->samples(), AudioSynth::generate(GetParam(), 3)->samples());
}

INSTANTIATE_TEST_SUITE_P(Synth, EverySynthSound, ::testing::ValuesIn(kAllSounds),
                         [](const auto& info) {
                           std::string n(synthSoundName(info.param));
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so spaces in a sound's name have to go.
                           std::erase(n, ' ');
                           return n;
                         });

class SynthLoop : public ::testing::TestWithParam<SynthSound> {};

TEST_P(SynthLoop, WrapsWithoutAClick) {
  for (uint32_t seed : {1u, 2u, 99u}) {
    auto c = AudioSynth::generate(GetParam(), seed);
    // Order 1 looks for a jump in value where the end meets the start, order 2 for a jump in
    // slope. A sine of whole cycles stays below 1.1 on both, so 1.5 leaves little room.
    EXPECT_LT(seamRatio(view(c), 1), 1.5) << "seed " << seed << ": a step";
    EXPECT_LT(seamRatio(view(c), 2), 1.5) << "seed " << seed << ": a kink";
  }
}

INSTANTIATE_TEST_SUITE_P(Synth, SynthLoop, ::testing::ValuesIn(kLoops), [](const auto& info) {
  std::string n(synthSoundName(info.param));
  std::erase(n, ' ');
  return n;
});

TEST(SynthLoopCheck, SeesTheSeamOfACutSine) {
  // The seam measure must catch what it guards against: a 440 Hz sine cut a quarter cycle
  // short jumps; cut half a cycle short it turns back on itself.
  auto cutSine = [](size_t frames) {
    std::vector<float> x(frames);
    for (size_t i = 0; i < x.size(); ++i) x[i] = 0.5f * float(std::sin(kTwoPi * 440.0 * double(i) / 44100.0));
    return x;
  };
  // One second is 44100 frames and exactly 440 cycles of about 100.2 frames. With 25 frames more
  // the signal ends near its crest of 0.5 and jumps to 0, a step. With 50 more it ends near 0
  // while falling and starts again rising, so only the slope breaks.
  EXPECT_GT(seamRatio(cutSine(44125), 1), 5.0);
  EXPECT_GT(seamRatio(cutSine(44150), 2), 5.0);
  EXPECT_LT(seamRatio(cutSine(44100), 1), 1.1);
  EXPECT_LT(seamRatio(cutSine(44100), 2), 1.1);
}

TEST(EngineLoop, PulsesAtTheFiringRateWithHarmonics) {
  EngineLoopSettings s;
  auto c = AudioSynth::generateEngineLoop(s);
  const double sr = c->sampleRate();
  const size_t period = size_t(std::lround(sr / s.firingHz));
  // A whole number of cycles.
  EXPECT_EQ(c->frames() % size_t(s.cycles), 0u);
  EXPECT_NEAR(double(c->frames()) / double(s.cycles), sr / s.firingHz, 1.0);
  // Combustion pulses repeat at the firing period, not at half of it.
  const double atPeriod = circularCorrelation(view(c), period);
  EXPECT_GT(atPeriod, 0.5);
  EXPECT_GT(atPeriod, circularCorrelation(view(c), period / 2) + 0.3);
  // The pulses' harmonics: the firing rate's multiples stand out above the gaps between them.
  double onHarmonics = 0, between = 0;
  // Harmonic k is paired with the point halfway to the next one, for example 1 and 1.5 times the
  // firing rate. The sums are compared, not the pairs, so a single weak harmonic does not fail the
  // test.
  for (int k = 1; k <= 12; ++k) {
    onHarmonics += toneAmplitude(view(c), sr, k * s.firingHz);
    between += toneAmplitude(view(c), sr, (k + 0.5) * s.firingHz);
  }
  EXPECT_GT(onHarmonics, 4 * between);
}

TEST(EngineLoop, CyclesVaryALittle) {
  EngineLoopSettings s;
  auto c = AudioSynth::generateEngineLoop(s);
  const auto& x = c->samples();
  const size_t period = c->frames() / size_t(s.cycles);
  std::vector<double> peaks;
  // These start at the opposite ends of a correlation's range, so the first cycle replaces both.
  double minCorr = 1, maxCorr = -1;
  for (int k = 0; k < s.cycles; ++k) {
    double p = 0, num = 0, da = 0, db = 0;
    for (size_t i = 0; i < period; ++i) {
      // Each cycle is compared with the one after it. The modulo pairs the last cycle with the
      // first, which is its neighbour when the loop plays.
      const double a = x[size_t(k) * period + i], b = x[(size_t(k + 1) * period + i) % x.size()];
      p = std::max(p, std::abs(a));
      num += a * b;
      da += a * a;
      db += b * b;
    }
    peaks.push_back(p);
    // Dividing by both energies makes this 1 for a copy even if it is louder or softer. It
    // therefore judges only the shape of a cycle; the strength is judged through the peaks.
    const double corr = num / std::sqrt(da * db);
    minCorr = std::min(minCorr, corr);
    maxCorr = std::max(maxCorr, corr);
  }
  const double mean = std::accumulate(peaks.begin(), peaks.end(), 0.0) / double(peaks.size());
  double var = 0;
  for (double p : peaks) var += (p - mean) * (p - mean);
  // The standard deviation over the mean makes the spread relative, so the limits of 3% and 35% do
  // not depend on how loud the loop is.
  const double spread = std::sqrt(var / double(peaks.size())) / mean;
  EXPECT_GT(spread, 0.03) << "cycle strength varies";
  EXPECT_LT(spread, 0.35) << "but only slightly";
  EXPECT_LT(maxCorr, 0.995) << "no two neighbouring cycles are copies";
  EXPECT_GT(minCorr, 0.3) << "yet each cycle resembles the next";
}

TEST(EngineLoop, BadSettingsFallBackWithAWarning) {
  struct Case {
    const char* what;
    EngineLoopSettings s;
    const char* logText;
  };
  std::vector<Case> cases;
  {
    EngineLoopSettings s; s.firingHz = std::nanf(""); cases.push_back({"firing NaN", s, "firing rate"});
  }
  {
    EngineLoopSettings s; s.firingHz = 1000; cases.push_back({"firing too high", s, "firing rate"});
  }
  {
    EngineLoopSettings s; s.cycles = 0; cases.push_back({"no cycles", s, "cycles"});
  }
  {
    EngineLoopSettings s; s.jitter = -1; cases.push_back({"negative jitter", s, "jitter"});
  }
  {
    EngineLoopSettings s; s.sampleRate = 10; cases.push_back({"sample rate", s, "sample rate"});
  }
  // Each case spoils one field and leaves the others at their defaults, so replacing just that
  // field must give this loop sample for sample. That relies on equal settings generating equal
  // samples.
  const auto reference = AudioSynth::generateEngineLoop({});
  for (const Case& c : cases) {
    log::memory().clear();
    auto clip = AudioSynth::generateEngineLoop(c.s);
    EXPECT_TRUE(log::memory().contains(c.logText)) << c.what;
    EXPECT_EQ(clip->samples(), reference->samples()) << c.what << ": falls back to the default";
  }
}

TEST(SineTone, HasItsFrequencyAndWholeCycles) {
  struct Case {
    float hz, seconds, amplitude;
  };
  for (Case c : {Case{440, 1, 0.5f}, Case{1000, 0.25f, 0.8f}, Case{100, 0.5f, 0.2f}}) {
    auto clip = AudioSynth::generateSineTone(c.hz, c.seconds, c.amplitude);
    EXPECT_NEAR(toneAmplitude(view(clip), clip->sampleRate(), c.hz), c.amplitude, 0.01) << c.hz;
    // Only whole cycles fit a clip that wraps cleanly, so the length may differ from the request
    // by up to one period, about 2.3 ms at 440 Hz.
    EXPECT_NEAR(clip->length(), c.seconds, 1.0 / c.hz) << c.hz;
    EXPECT_LT(seamRatio(view(clip), 1), 1.2) << c.hz;
  }
  EXPECT_EQ(AudioSynth::sineTone(440, 1, 0.5f), AudioSynth::sineTone(440, 1, 0.5f));
}

TEST(SineTone, BadValuesFallBackWithAWarning) {
  struct Case {
    float hz, seconds, amplitude;
    const char* logText;
    double expectHz, expectSeconds, expectAmplitude;
  };
  // A bad frequency or length is replaced by a default, but an amplitude that is too high is
  // clamped: 3.0 gives 1.0, not 0.5. The good values beside a bad one are kept, as the 220 Hz of
  // the last two cases shows.
  const Case cases[] = {
      {-5, 1, 0.5f, "using 440 Hz", 440, 1, 0.5},
      {30000, 1, 0.5f, "using 440 Hz", 440, 1, 0.5},
      {220, 0, 0.5f, "using 1 s", 220, 1, 0.5},
      {220, 1, 3.0f, "clamped", 220, 1, 1.0},
  };
  for (const Case& c : cases) {
    log::memory().clear();
    auto clip = AudioSynth::generateSineTone(c.hz, c.seconds, c.amplitude);
    EXPECT_TRUE(log::memory().contains(c.logText)) << c.hz << " " << c.seconds << " " << c.amplitude;
    EXPECT_NEAR(clip->length(), c.expectSeconds, 0.01);
    EXPECT_NEAR(toneAmplitude(view(clip), clip->sampleRate(), c.expectHz), c.expectAmplitude, 0.01);
  }
}

TEST(SynthCharacter, EachSoundSitsWhereItShould) {
  const double sr = AudioSynth::kSampleRate;
  // The horn's two tones.
  auto horn = AudioSynth::horn();
  // The search range holds both tones, so this also says that 420 Hz is the stronger. The check
  // after it compares 504 Hz with 462 Hz, the midpoint of the two, to show a separate second tone
  // and not just a spread of the first.
  EXPECT_NEAR(dominantFrequency(view(horn), sr, 300, 600), 420, 3);
  EXPECT_GT(toneAmplitude(view(horn), sr, 504), 5 * toneAmplitude(view(horn), sr, 462));
  // A thud is low, a scrape bright, a click brighter and short.
  EXPECT_LT(spectralCentroid(view(AudioSynth::thud()), sr), 300);
  EXPECT_GT(spectralCentroid(view(AudioSynth::tyreScrape()), sr), 2000);
  for (auto click : {AudioSynth::buttonPress(), AudioSynth::buttonRelease()}) {
    EXPECT_GT(spectralCentroid(view(click), sr), 1000);
    EXPECT_LT(click->length(), 0.1);
  }
  // One-shots end in silence (no click when they stop).
  for (auto oneShot : {AudioSynth::thud(), AudioSynth::buttonPress(), AudioSynth::buttonRelease()})
    EXPECT_LT(std::abs(oneShot->samples().back()), 1e-3f) << oneShot->name();
}
