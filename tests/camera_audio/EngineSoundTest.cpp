#include <gtest/gtest.h>

#include "camera_audio/EngineSound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SignalAnalysis.hpp"
#include "platform/scene/World.hpp"

using TarvoScripts::MotoController;

namespace {

constexpr int kRate = 44100;

// How strongly the sound pulses at `hz`: its first harmonics against the gaps between them.
double pulseContrast(const std::vector<float>& x, double hz) {
  double on = 0, between = 0;
  for (int k = 1; k <= 6; ++k) {
    on += audiotest::toneAmplitude(x, kRate, k * hz);
    between += audiotest::toneAmplitude(x, kRate, (k + 0.5) * hz);
  }
  return on / between;
}

TEST(EngineSoundSetup, TheSingleRevsUpAsThePitchRises) {
  platform::World world;
  world.time().maximumDeltaTime = 5.0f;
  auto& audio = world.ensure<platform::AudioSystem>(platform::AudioOptions{platform::AudioMode::Loopback, "", kRate, 1});
  auto& bike = world.scene().createObject("Bike");
  auto& moto = bike.addComponent<MotoController>();
  TarvoScripts::MotoSound& sound = TarvoScripts::addEngineSound(bike);
  world.frame(0.0f);
  ASSERT_EQ(sound.motoController.get(), &moto);
  platform::AudioSource* source = sound.engineAudio.get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(&source->gameObject(), &sound.gameObject());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  moto.setEnabled(false);  // the test sets the bike's state

  const double firing = platform::EngineLoopSettings{}.firingHz;
  // Idle on the ground in neutral: pitch 1, the loop's own firing rate, half volume.
  moto.engineSettings.currentGear = 0;
  world.frame(1.0f);
  ASSERT_NEAR(source->pitch(), 1.0f, 1e-4f);
  const auto idle = audio.renderLoopback(kRate);
  // Revving in the air in top gear: the highest pitch the source plays.
  moto.isAirborne = true;
  moto.engineSettings.currentGear = 5;
  world.frame(1.0f);
  ASSERT_NEAR(source->pitch(), platform::AudioSource::kMaxPitch, 1e-4f);
  const auto revs = audio.renderLoopback(kRate);

  EXPECT_GT(pulseContrast(idle, firing), 2.0);
  EXPECT_GT(pulseContrast(revs, firing * 3), 2.0);
  // At high revs the idle's slower beat (below the new firing rate) is gone.
  EXPECT_LT(audiotest::toneAmplitude(revs, kRate, firing), 0.3 * audiotest::toneAmplitude(idle, kRate, firing));
  EXPECT_GT(audiotest::rms(idle), 0.01);
}

TEST(EngineSoundSetup, TheCurveKeepsEveryRegimeWithinTheSourcesRange) {
  const platform::Curve c = TarvoScripts::defaultEngineRpmCurve();
  float last = c.evaluate(0);
  EXPECT_FLOAT_EQ(last, 0.0f);
  for (float x = 0.05f; x <= 1.5f; x += 0.05f) {
    EXPECT_GE(c.evaluate(x), last) << x;  // more revs, higher pitch
    last = c.evaluate(x);
  }
  // Throttle in top gear at 30 m/s: curve + 1 + 1.5 stays near the limit of 3.
  EXPECT_LT(c.evaluate(1.5f) + 1 + 1.5f, 3.2f);
  EXPECT_GT(c.evaluate(1.0f), 0.3f);
}

}  // namespace
