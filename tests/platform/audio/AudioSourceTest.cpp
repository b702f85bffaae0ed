/*
 * Plays sources through a rendered mix and judges them by the samples that come out (frequency,
 * level, peak) as well as by the state they report. A test builds an AudioTestWorld, gets a source
 * from it, changes it, renders some seconds and measures the result. Level checks after a property
 * change first cut off the stretch in which the change fades in. Checks on stopped or paused
 * sounds read the whole render, since those must be silent from the first sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AudioTestWorld.hpp"
#include "SignalAnalysis.hpp"
#include "platform/core/Log.hpp"

using namespace platform;
using namespace audiotest;

namespace {
constexpr double kRate = AudioTestWorld::kRate;
// Property changes reach the mix at its next block and fade in across it: measurements after a
// change skip this much.
constexpr double kSettle = 0.06;

// The span points into the caller's vector. A temporary may be passed only when the result is used
// in the same expression, as in rms(after(t.render(0.3), kSettle)); a stored span would dangle.
// The time must not exceed the signal's length, because subspan does not check it.
std::span<const float> after(const std::vector<float>& x, double seconds) {
  return std::span<const float>(x).subspan(size_t(seconds * kRate));
}
}  // namespace

TEST(AudioSourcePitch, ChangesThePlaybackRate) {
  struct Case {
    float pitch;
    bool setWhilePlaying;
    double expectHz;
  };
  const Case cases[] = {{1.0f, false, 440}, {1.5f, false, 660}, {1.5f, true, 660},
                        {0.5f, true, 220},  {2.0f, false, 880}, {3.0f, true, 1320}};
  for (const Case& c : cases) {
    AudioTestWorld t;
    auto& s = t.source(AudioSynth::sineTone(440, 1, 0.5f), !c.setWhilePlaying);
    s.setPitch(c.pitch);
    if (c.setWhilePlaying) {
      s.play();
      t.render(0.1);
      s.setPitch(c.pitch);
    }
    const auto out = t.render(0.5);
    const auto steady = after(out, kSettle);
    EXPECT_NEAR(dominantFrequency(steady, kRate, 50, 5000), c.expectHz, 1.0) << "pitch " << c.pitch;
    // At pitch 1 the expected tone is the clip's own 440 Hz, so the ratio would compare a tone
    // with itself. For the other pitches the unshifted tone must be almost gone, not just weaker
    // than the shifted one.
    if (c.pitch != 1.0f) {
      EXPECT_GT(toneAmplitude(steady, kRate, c.expectHz), 20 * toneAmplitude(steady, kRate, 440)) << c.pitch;
    }
  }
}

TEST(AudioSourcePitch, IsLimitedAndReadBack) {
  AudioTestWorld t;
  auto& s = t.source(AudioSynth::sineTone(), false);
  struct Case {
    float set, expect;
  };
  // Pitch is held to 0.01..3, so zero and negative values give the slowest playback rather than a
  // stop or reverse. The 1.25 case must stay last: it is the value the NaN call below has to leave
  // in place.
  for (Case c : {Case{5.0f, 3.0f}, Case{3.0f, 3.0f}, Case{0.0f, 0.01f}, Case{-2.0f, 0.01f}, Case{1.25f, 1.25f}}) {
    s.setPitch(c.set);
    EXPECT_FLOAT_EQ(s.pitch(), c.expect) << c.set;
  }
  log::memory().clear();
  s.setPitch(std::nanf(""));
  EXPECT_FLOAT_EQ(s.pitch(), 1.25f);
  EXPECT_TRUE(log::memory().contains("pitch nan is not a number"));
}

TEST(AudioSourceVolume, ScalesTheAmplitude) {
  AudioTestWorld t;
  auto& s = t.source(AudioSynth::sineTone(440, 1, 0.5f));
  s.setVolume(1.0f);
  const double full = rms(after(t.render(0.3), kSettle));
  // A sine's RMS is its amplitude divided by the square root of 2, so the clip's 0.5 gives about
  // 0.354 at full volume.
  EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.01);
  struct Case {
    float set, expectVolume;
  };
  // Values outside 0..1 are clamped, so 2 sounds like 1 and -1 like 0. Each level is compared with
  // the measured full level: volume 0.25 must give about 0.354 × 0.25 = 0.088.
  for (Case c : {Case{0.5f, 0.5f}, Case{0.25f, 0.25f}, Case{0.0f, 0.0f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
    s.setVolume(c.set);
    EXPECT_FLOAT_EQ(s.volume(), c.expectVolume) << c.set;
    EXPECT_NEAR(rms(after(t.render(0.3), kSettle)), full * c.expectVolume, 0.005) << c.set;
  }
}

TEST(AudioSourceVolume, MasterVolumeScalesEverything) {
  AudioTestWorld t;
  auto& a = t.source(AudioSynth::sineTone(440, 1, 0.3f), true, true, "a");
  t.source(AudioSynth::sineTone(1000, 1, 0.3f), true, true, "b");
  // This one-shot lasts 1 s and the three renders together take about 0.9 s, so it still sounds in
  // each measurement. If it ended earlier, the level would drop for a reason other than the master
  // volume.
  a.playOneShot(AudioSynth::sineTone(700, 1, 0.3f));
  const double full = rms(after(t.render(0.3), kSettle));
  ASSERT_GT(full, 0.2);
  t.audio.setMasterVolume(0.5f);
  EXPECT_NEAR(rms(after(t.render(0.3), kSettle)), full * 0.5, 0.005);
  t.audio.setMasterVolume(0.0f);
  EXPECT_EQ(peak(after(t.render(0.3), kSettle)), 0.0);
  EXPECT_TRUE(a.isPlaying()) << "silenced, not stopped";
  // NaN keeps the previous master volume, here 0, while a number out of range is clamped: 7
  // becomes 1.
  t.audio.setMasterVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(t.audio.masterVolume(), 0.0f);
  t.audio.setMasterVolume(7.0f);
  EXPECT_FLOAT_EQ(t.audio.masterVolume(), 1.0f);
}

TEST(AudioSourcePlayback, StopGivesSilence) {
  AudioTestWorld t;
  auto& s = t.source(AudioSynth::sineTone());
  ASSERT_GT(rms(t.render(0.1)), 0.3);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  // No settling time is skipped here: unlike a volume change, a stop must leave no fading tail in
  // the output.
  EXPECT_EQ(peak(t.render(0.2)), 0.0);
  t.frame();
  EXPECT_EQ(t.audio.voiceCount(), 0);
  s.stop();  // stopping again is harmless
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourcePlayback, LoopPlaysOnPastTheEndAndOneShotEnds) {
  for (bool loop : {true, false}) {
    AudioTestWorld t;
    auto& s = t.source(AudioSynth::sineTone(441, 0.1f, 0.5f), true, loop);  // 0.1 s clip
    EXPECT_TRUE(s.isPlaying());
    const auto out = t.render(0.35);
    // The render covers about three and a half lengths of the clip, so the part after 0.25 s lies
    // wholly beyond its first end. Only a loop can still sound there.
    const double tail = rms(after(out, 0.25));
    if (loop) {
      EXPECT_NEAR(tail, 0.5 / std::sqrt(2.0), 0.01);
      EXPECT_TRUE(s.isPlaying());
      EXPECT_GT(s.playbackTime(), 0.0);
      EXPECT_LT(s.playbackTime(), 0.1);
    } else {
      EXPECT_NEAR(rms(std::span<const float>(out).first(size_t(0.1 * kRate))), 0.5 / std::sqrt(2.0), 0.01);
      EXPECT_EQ(tail, 0.0);
      EXPECT_FALSE(s.isPlaying());
    }
    t.frame();
    EXPECT_EQ(t.audio.voiceCount(), loop ? 1 : 0);
  }
}

TEST(AudioSourcePlayback, PlayRestartsFromTheBeginning) {
  AudioTestWorld t;
  auto& s = t.source(AudioSynth::sineTone(441, 1, 0.5f), true, false);
  t.render(0.5);
  EXPECT_NEAR(s.playbackTime(), 0.5, 0.05);
  s.play();
  EXPECT_LT(s.playbackTime(), 0.05);
  // 0.5 s and 0.8 s together exceed the 1 s clip, so the source can still be playing only if
  // play() went back to the start. The voice count of 1 shows that the restart did not leave the
  // old voice sounding beside the new one.
  t.render(0.8);
  EXPECT_TRUE(s.isPlaying()) << "a restart plays the whole clip again";
  EXPECT_EQ(t.audio.voiceCount(), 1);
}

TEST(AudioSourcePlayback, PauseHoldsAndResumeGoesOn) {
  AudioTestWorld t;
  auto& s = t.source(AudioSynth::sineTone(441, 1, 0.5f), true, false);
  t.render(0.3);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  const double at = s.playbackTime();
  // Half a second of mixing and a frame pass during the pause. A position that ran on would be 0.5
  // s ahead, far outside the 1e-6 allowed below.
  EXPECT_EQ(peak(t.render(0.5)), 0.0);
  t.frame();
  EXPECT_NEAR(s.playbackTime(), at, 1e-6);
  s.resume();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(rms(t.render(0.2)), 0.3);
  EXPECT_NEAR(s.playbackTime(), at + 0.2, 0.05);
}

TEST(AudioSourceLifetime, DestroyedDisabledOrDeactivatedSourceStops) {
  enum class How { DestroyObject, DestroyComponent, Disable, Deactivate };
  for (How how : {How::DestroyObject, How::DestroyComponent, How::Disable, How::Deactivate}) {
    AudioTestWorld t;
    auto& s = t.source(AudioSynth::sineTone());
    // The source holds two voices, its clip and a one-shot, so each way of ending it must release
    // both to bring the count to 0.
    s.playOneShot(AudioSynth::sineTone(700, 1, 0.3f));
    ASSERT_GT(rms(t.render(0.1)), 0.3);
    switch (how) {
      case How::DestroyObject: t.world.scene().destroy(s.gameObject()); break;
      case How::DestroyComponent: t.world.scene().destroy(s); break;
      case How::Disable: s.setEnabled(false); break;
      case How::Deactivate: s.gameObject().setActive(false); break;
    }
    // The ending is judged only after a frame, so the voices may last until then but no longer.
    t.frame();
    EXPECT_EQ(peak(t.render(0.2)), 0.0) << int(how);
    EXPECT_EQ(t.audio.voiceCount(), 0) << int(how);
  }
}

TEST(AudioSourceLifetime, PlayOnStartPlaysAtTheFirstFrame) {
  for (bool playOnStart : {true, false}) {
    AudioTestWorld t;
    // Nothing calls play() here: the first frame alone has to start the sound, and only when the
    // setting asks for it.
    auto& g = t.world.scene().createObject("auto");
    auto& s = g.addComponent<AudioSource>();
    s.setClip(AudioSynth::sineTone());
    s.setLoop(true);
    s.setPlayOnStart(playOnStart);
    EXPECT_FALSE(s.isPlaying());
    t.frame();
    EXPECT_EQ(s.isPlaying(), playOnStart);
    EXPECT_EQ(rms(t.render(0.1)) > 0.3, playOnStart);
  }
}

TEST(AudioSourceLifetime, TemplateCopyHasTheSettingsButNotTheVoice) {
  AudioTestWorld t;
  auto clip = AudioSynth::sineTone(440, 1, 0.5f);
  auto& s = t.source(clip);
  s.setPitch(1.5f);
  s.setVolume(0.4f);
  s.setSpatialBlend(0.7f);
  s.setDistances(2, 40);
  auto& copy = *t.world.scene().instantiate(s.gameObject()).getComponent<AudioSource>();
  EXPECT_EQ(copy.clip(), clip);
  EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
  EXPECT_FLOAT_EQ(copy.volume(), 0.4f);
  EXPECT_TRUE(copy.loop());
  EXPECT_FLOAT_EQ(copy.spatialBlend(), 0.7f);
  EXPECT_FLOAT_EQ(copy.minDistance(), 2.0f);
  EXPECT_FLOAT_EQ(copy.maxDistance(), 40.0f);
  t.frame();
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_TRUE(s.isPlaying());
  // The copy is started while the original still plays, and then the original is stopped. If the
  // two shared a voice, that stop would silence the copy as well.
  copy.play();
  s.stop();
  EXPECT_TRUE(copy.isPlaying()) << "the copy's voice is its own";
  copy.stop();
  EXPECT_EQ(t.audio.voiceCount(), 0);
}

TEST(AudioSourceLifetime, NewClipStopsTheOldOne) {
  AudioTestWorld t;
  auto& s = t.source(AudioSynth::sineTone(440, 1, 0.5f));
  s.setClip(AudioSynth::sineTone(440, 1, 0.5f));  // the same cached clip: nothing changes
  EXPECT_TRUE(s.isPlaying());
  s.setClip(AudioSynth::sineTone(880, 1, 0.5f));
  // A different clip stops the source and does not start by itself; play() has to follow.
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_NEAR(dominantFrequency(t.render(0.3), kRate, 50, 5000), 880, 1.0);
}

TEST(AudioSourceOneShot, PlaysAlongsideAndEndsByItself) {
  AudioTestWorld t;
  auto& s = t.source(AudioSynth::sineTone(440, 1, 0.3f));
  s.playOneShot(AudioSynth::sineTone(1000, 0.1f, 0.5f), 0.5f);
  EXPECT_EQ(t.audio.voiceCount(), 2);
  const auto out = t.render(0.3);
  // The window ends at 0.09 s, just inside the 0.1 s one-shot, so its end does not lower the
  // measured amplitude. Clip amplitude 0.5 times scale 0.5 gives the 0.25 expected at 1000 Hz.
  const auto first = std::span<const float>(out).first(size_t(0.09 * kRate));
  EXPECT_NEAR(toneAmplitude(first, kRate, 1000), 0.25, 0.01) << "volume × volume scale";
  EXPECT_NEAR(toneAmplitude(first, kRate, 440), 0.3, 0.01);
  EXPECT_LT(toneAmplitude(after(out, 0.15), kRate, 1000), 0.005);
  EXPECT_TRUE(s.isPlaying()) << "the one-shot does not end the clip";
  t.frame();
  EXPECT_EQ(t.audio.voiceCount(), 1);
}

TEST(AudioSourceOneShot, StopEndsOneShotsToo) {
  AudioTestWorld t;
  // The source's own clip is not started, so all the sound before stop() comes from the two
  // one-shots.
  auto& s = t.source(AudioSynth::sineTone(440, 1, 0.3f), false);
  s.playOneShot(AudioSynth::sineTone(1000, 1, 0.5f));
  s.playOneShot(AudioSynth::sineTone(1000, 1, 0.5f));
  EXPECT_FALSE(s.isPlaying()) << "one-shots are not the clip";
  EXPECT_GT(rms(t.render(0.1)), 0.3);
  s.stop();
  EXPECT_EQ(peak(t.render(0.1)), 0.0);
}

TEST(AudioSourceErrors, BadCallsLogAndDoNothing) {
  AudioTestWorld t;
  auto& noClip = t.source(nullptr, false);
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* logText;
  };
  auto& inactive = t.source(AudioSynth::sineTone(), false, true, "inactive");
  inactive.gameObject().setActive(false);
  auto& s = t.source(AudioSynth::sineTone(), false, true, "settings");
  // The calls run in order on shared sources, and the lambdas capture those by reference, so the
  // sources must stay alive through the loop. A clip with no samples is refused in the same way as
  // no clip at all.
  const Case cases[] = {
      {"play without clip", [&] { noClip.play(); }, "play() without a clip"},
      {"play an empty clip", [&] { noClip.setClip(AudioClip::make("empty", 44100, {})); noClip.play(); },
       "play() without a clip"},
      {"one-shot without clip", [&] { noClip.playOneShot(nullptr); }, "playOneShot() without a clip"},
      {"play while inactive", [&] { inactive.play(); }, "cannot play while it or its object is inactive"},
      {"one-shot while inactive", [&] { inactive.playOneShot(AudioSynth::thud()); }, "cannot play a one-shot"},
      {"bad distances", [&] { s.setDistances(5, 1); }, "distances 5..1 m"},
      {"zero distance", [&] { s.setDistances(0, 1); }, "distances 0..1 m"},
      {"volume NaN", [&] { s.setVolume(std::nanf("")); }, "volume nan is not a number"},
  };
  for (const Case& c : cases) {
    log::memory().clear();
    c.call();
    EXPECT_TRUE(log::memory().contains(c.logText)) << c.what;
  }
  EXPECT_FALSE(noClip.isPlaying());
  EXPECT_FALSE(inactive.isPlaying());
  // The refused setters must leave the earlier values whole: distances 5..1 may not store the 5
  // and then reject the 1.
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
  EXPECT_FLOAT_EQ(s.minDistance(), 1.0f);
  EXPECT_FLOAT_EQ(s.maxDistance(), 500.0f);
  EXPECT_EQ(t.audio.voiceCount(), 0);
  EXPECT_EQ(peak(t.render(0.1)), 0.0);
}
