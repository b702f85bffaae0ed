/*
 * Checks how a clip takes in its samples: good ones are kept as they are, bad values and rates are
 * repaired with a warning, and 16-bit input is scaled to floats.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"

using namespace platform;

TEST(AudioClip, KeepsGoodSamplesAndReportsItsLength) {
  auto c = AudioClip::make("c", 22050, {0.0f, 0.5f, -1.0f, 1.0f});
  EXPECT_EQ(c->samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 1.0f}));
  EXPECT_EQ(c->frames(), 4u);
  EXPECT_DOUBLE_EQ(c->length(), 4.0 / 22050.0);
  EXPECT_NE(c->id(), AudioClip::make("d", 22050, {})->id());
}

TEST(AudioClip, RepairsBadInputWithAWarning) {
  log::memory().clear();
  // NaN and infinity both become 0, so infinity is not clamped to 1; only 2 and -7 count as
  // clamped.
  auto c = AudioClip::make("bad", 44100, {std::nanf(""), 2.0f, -7.0f, INFINITY, 0.25f});
  EXPECT_EQ(c->samples(), (std::vector<float>{0.0f, 1.0f, -1.0f, 0.0f, 0.25f}));
  EXPECT_TRUE(log::memory().contains("2 non-finite samples set to 0, 2 samples clamped"));

  for (int rate : {0, -44100, 999, 500000}) {
    log::memory().clear();
    auto r = AudioClip::make("rate", rate, {0.0f});
    EXPECT_EQ(r->sampleRate(), AudioClip::kDefaultSampleRate) << rate;
    EXPECT_TRUE(log::memory().contains("sample rate")) << rate;
  }
}

TEST(AudioClip, ConvertsSixteenBitSamples) {
  const int16_t pcm[] = {0, 16384, -32768, 32767};
  auto c = AudioClip::fromPcm16("pcm", 8000, pcm);
  ASSERT_EQ(c->frames(), 4u);
  // The divisor is 32768: 16384 gives exactly 0.5 and -32768 exactly -1, while 32767 stays just
  // below 1.
  EXPECT_FLOAT_EQ(c->samples()[1], 0.5f);
  EXPECT_FLOAT_EQ(c->samples()[2], -1.0f);
  EXPECT_NEAR(c->samples()[3], 1.0f, 1e-4);
}
