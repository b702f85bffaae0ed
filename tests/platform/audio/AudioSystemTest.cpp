/*
 * Tests the audio system as a whole: what each ear hears from a placed source, how the play state
 * runs with and without a device, and what happens when voices or buffers run short. Tests of
 * sound render through loopback and measure the samples. Tests of the silent and waiting modes
 * advance the world by frames of known length and read playback times, because nothing can be
 * heard there. Changes to the world, such as a new listener or a finished device opening, are
 * followed by a frame before the result is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "AudioTestWorld.hpp"
#include "SignalAnalysis.hpp"
#include "platform/audio/AudioDeviceOpening.hpp"
#include "platform/core/Log.hpp"

using namespace platform;
using namespace audiotest;

namespace {
constexpr double kRate = AudioTestWorld::kRate;
constexpr double kSettle = 0.06;  // property changes fade in across one mix block

// The result points into the vector passed in, which must outlive it, and the time must lie within
// the signal.
std::span<const float> after(const std::vector<float>& x, double seconds) {
  return std::span<const float>(x).subspan(size_t(seconds * kRate));
}

struct StereoLevels {
  double left, right;
};
// Expects interleaved two-channel samples and gives one RMS level per ear, leaving out the start
// where a change may still be fading in. The channels are kept in locals because the spans
// measured here refer to them.
StereoLevels levels(const std::vector<float>& stereo) {
  const auto l = channel(stereo, 0, 2), r = channel(stereo, 1, 2);
  return {rms(after(l, kSettle)), rms(after(r, kSettle))};
}
}  // namespace

TEST(AudioSpatial, PositionalSourceIsPannedAndFadesWithDistance) {
  AudioTestWorld t(2);
  auto& listenerObject = t.world.scene().createObject("ears");
  listenerObject.addComponent<AudioListener>();
  auto& s = t.source(AudioSynth::sineTone(440, 1, 0.5f));
  s.setSpatialBlend(1.0f);
  s.setDistances(2.0f, 50.0f);

  s.transform().setPosition({4, 0, 0});  // to the right of a listener facing +Z
  const auto right = levels(t.render(0.3));
  EXPECT_GT(right.right, 4 * right.left);

  s.transform().setPosition({-4, 0, 0});
  const auto left = levels(t.render(0.3));
  EXPECT_GT(left.left, 4 * left.right);
  // The source is 4 m away on either side, so the two placements must mirror each other in level,
  // not only in direction.
  EXPECT_NEAR(left.left, right.right, 0.01);

  // The listener turns round: the source on its left is now on its right.
  listenerObject.transform().setEulerAngles({0, 180, 0});
  const auto turned = levels(t.render(0.3));
  EXPECT_GT(turned.right, 4 * turned.left);
  // It walks past the source: now it is on the other side again.
  listenerObject.transform().setEulerAngles({0, 0, 0});
  // With the listener at -8 and the source at -4, the source is again 4 m to the right.
  listenerObject.transform().setPosition({-8, 0, 0});
  const auto walked = levels(t.render(0.3));
  EXPECT_GT(walked.right, 4 * walked.left);

  // Fall-off: min / distance beyond the minimum distance, held beyond the maximum.
  listenerObject.transform().setPosition({0, 0, 0});
  struct Case {
    float distance;
    double gain;
  };
  // At 1 m the source is inside the 2 m minimum distance, where no fall-off applies, so this level
  // serves as gain 1 for the cases below.
  s.transform().setPosition({0, 0, 1});
  const auto near = levels(t.render(0.3));
  // With distances 2..50 the gain is 2 divided by the distance: 2/4 = 0.5, 2/8 = 0.25 and 2/50 =
  // 0.04. At 200 m it stays at 0.04 because the fall-off stops at the maximum.
  for (Case c : {Case{2, 1.0}, Case{4, 0.5}, Case{8, 0.25}, Case{50, 0.04}, Case{200, 0.04}}) {
    s.transform().setPosition({0, 0, c.distance});
    const auto lv = levels(t.render(0.3));
    EXPECT_NEAR(lv.left, near.left * c.gain, 0.004) << c.distance;
    EXPECT_NEAR(lv.left, lv.right, 1e-4) << "straight ahead is centred";
  }
}

TEST(AudioSpatial, BlendZeroIgnoresPositionAndBlendMixesTheFallOff) {
  AudioTestWorld t(2);
  t.world.scene().createObject("ears").addComponent<AudioListener>();
  auto& s = t.source(AudioSynth::sineTone(440, 1, 0.5f));
  const auto flat = levels(t.render(0.3));
  EXPECT_NEAR(flat.left, flat.right, 1e-6);
  // For a fully positional source this place would mean a thirtieth of the level and a clear lean
  // to the right, so any leak of position into blend 0 would show.
  s.transform().setPosition({30, 0, 0});
  const auto farAway = levels(t.render(0.3));
  EXPECT_NEAR(farAway.left, flat.left, 1e-4);
  EXPECT_NEAR(farAway.right, flat.right, 1e-4);

  // Straight ahead at 4 × the minimum distance: fall-off 0.25, blended.
  s.transform().setPosition({0, 0, 4});
  for (float blend : {1.0f, 0.5f}) {
    s.setSpatialBlend(blend);
    const auto lv = levels(t.render(0.3));
    // Blend 1 gives the fall-off alone, 0.25. Blend 0.5 gives 0.5 + 0.5 × 0.25 = 0.625 of the flat
    // level.
    EXPECT_NEAR(lv.left, flat.left * ((1 - blend) + blend * 0.25), 0.004) << blend;
  }
}

TEST(AudioSpatial, LastEnabledListenerHearsAndOneMadeBeforeTheSystemCounts) {
  World world;
  auto& early = world.scene().createObject("early ears");
  early.addComponent<AudioListener>();
  early.transform().setEulerAngles({0, 180, 0});  // facing -Z: +X is on its left
  // This frame runs before the audio system exists, so the system cannot see the listener being
  // enabled and has to find it when it is made.
  world.frame(0.0f);
  auto& audio = world.ensure<AudioSystem>(AudioOptions{AudioMode::Loopback, "", 44100, 2});
  auto& g = world.scene().createObject("horn");
  auto& s = g.addComponent<AudioSource>();
  s.setClip(AudioSynth::sineTone(440, 1, 0.5f));
  s.setLoop(true);
  s.setSpatialBlend(1.0f);
  // The horn's side tells which listener is in use: the early one faces -Z and hears it on the
  // left, the later one has the default facing and hears it on the right.
  g.transform().setPosition({3, 0, 0});
  world.frame(0.0f);
  s.play();
  auto lv = levels(audio.renderLoopback(int(0.3 * kRate)));
  EXPECT_GT(lv.left, 4 * lv.right) << "heard by the listener enabled before the system";

  auto& later = world.scene().createObject("later ears");
  later.addComponent<AudioListener>();
  world.frame(0.0f);
  lv = levels(audio.renderLoopback(int(0.3 * kRate)));
  EXPECT_GT(lv.right, 4 * lv.left) << "the listener enabled last is the one that hears";

  later.setActive(false);
  world.frame(0.0f);
  lv = levels(audio.renderLoopback(int(0.3 * kRate)));
  EXPECT_GT(lv.left, 4 * lv.right) << "back to the earlier one";
}

TEST(AudioEngineLoop, WrapsWithoutAClickWhenPlayed) {
  AudioTestWorld t;
  auto clip = AudioSynth::engineLoop();
  t.source(clip);
  // One and a half lengths contain exactly one wrap, with enough output on both sides of it to
  // examine.
  const auto out = t.render(clip->length() * 1.5);
  // The mix wraps the clip at its last sample: look there as at the clip's own seam.
  const size_t wrap = clip->frames();
  const auto aroundWrap = std::span<const float>(out).subspan(wrap - 64, 128);
  // The two halves are swapped: first the 64 samples after the wrap, then the 64 before it. The
  // wrap now lies between the last and first elements, which is where seamRatio looks.
  std::vector<float> asLoop(aroundWrap.begin() + 64, aroundWrap.end());
  asLoop.insert(asLoop.end(), aroundWrap.begin(), aroundWrap.begin() + 64);
  EXPECT_LT(seamRatio(asLoop, 1), 1.5);
  EXPECT_LT(seamRatio(asLoop, 2), 1.5);
  // And what plays after the wrap is the clip from its start again.
  for (size_t i = 0; i < 256; ++i) ASSERT_NEAR(out[wrap + i], clip->samples()[i], 1e-4) << i;
}

TEST(AudioEngineLoop, DominantFrequencyScalesWithPitch) {
  auto clip = AudioSynth::engineLoop();
  // Over whole loops the played spectrum is the clip's, stretched by the pitch.
  const double base = dominantFrequency(clip->samples(), clip->sampleRate(), 20, 1500);
  // The strongest partial need not be the firing rate itself, so the nearest multiple is worked
  // out first. A multiple of 0 is ruled out, as it would mean a peak below the firing rate.
  const double firing = EngineLoopSettings{}.firingHz, harmonic = std::round(base / firing);
  EXPECT_GE(harmonic, 1.0);
  EXPECT_NEAR(base, harmonic * firing, 0.5) << "a harmonic of the firing rate";
  for (float pitch : {1.0f, 1.5f, 2.0f, 3.0f}) {
    AudioTestWorld t;
    // The source is started only after its pitch is set. A change made while playing fades in over
    // a mix block, and this test measures the output from its first sample.
    auto& s = t.source(clip, false);
    s.setPitch(pitch);
    s.play();
    // This many frames hold exactly one pass of the clip: at pitch 2 it is over in half its
    // frames. A part of a pass would blur the spectrum that is compared with the clip's own.
    const auto out = t.audio.renderLoopback(int(std::lround(double(clip->frames()) / pitch)));
    // The search range is scaled with the pitch too, so it covers the same partials of the clip
    // each time.
    EXPECT_NEAR(dominantFrequency(out, kRate, 20 * pitch, 1500 * pitch), base * pitch, base * pitch * 0.01)
        << "pitch " << pitch;
  }
}

TEST(AudioModes, SilentSystemKeepsPlayStateByTheClock) {
  World world;
  auto& audio = world.ensure<AudioSystem>(AudioOptions{AudioMode::Silent});
  EXPECT_TRUE(audio.silent());
  auto clip = AudioSynth::sineTone(441, 0.1f, 0.5f);
  const double len = clip->length();
  auto& once = world.scene().createObject("quiet").addComponent<AudioSource>();
  once.setClip(clip);
  auto& looped = world.scene().createObject("quiet loop").addComponent<AudioSource>();
  looped.setClip(clip);
  looped.setLoop(true);
  world.frame(0.0f);
  once.play();
  looped.play();
  looped.setPitch(2.0f);
  world.frame(0.04f);
  EXPECT_TRUE(once.isPlaying());
  // One frame of 0.04 s moves the plain source by 0.04 s and the one at pitch 2 by 0.08 s,
  // although nothing is mixed.
  EXPECT_NEAR(once.playbackTime(), 0.04, 1e-6);
  EXPECT_NEAR(looped.playbackTime(), 0.08, 1e-6);
  once.pause();
  world.frame(0.04f);
  EXPECT_TRUE(once.isPaused());
  EXPECT_NEAR(once.playbackTime(), 0.04, 1e-6);
  once.resume();
  world.frame(0.04f);
  EXPECT_TRUE(once.isPlaying());
  world.frame(0.04f);
  EXPECT_FALSE(once.isPlaying()) << "0.12 s of a 0.1 s clip";
  EXPECT_TRUE(looped.isPlaying());
  // Four frames of 0.04 s at pitch 2 make 0.32 s, since the pause held only the other source. The
  // clip's real length is used for the remainder because a tone of whole cycles need not be
  // exactly 0.1 s long.
  EXPECT_NEAR(looped.playbackTime(), std::fmod(0.32, len), 1e-5);
  // The time scale does not slow sound.
  world.time().timeScale = 0.0f;
  world.frame(0.04f);
  EXPECT_NEAR(looped.playbackTime(), std::fmod(0.40, len), 1e-5);

  const auto silence = audio.renderLoopback(100);
  // The argument counts frames, not samples: 100 frames of two channels are 200 values. A silent
  // system still returns the full size, filled with zeros.
  EXPECT_EQ(silence.size(), 200u);
  EXPECT_EQ(peak(silence), 0.0);
}

TEST(AudioModes, MissingDeviceRunsSilentWithOneInfoLine) {
  log::memory().clear();
  World world;
  auto& audio = world.ensure<AudioSystem>(AudioOptions{AudioMode::Device, "no such sound card"});
  EXPECT_TRUE(audio.silent());
  const auto lines = log::memory().lines();
  int infoLines = 0;
  for (const auto& l : lines)
    if (l.text.find("runs silent") != std::string::npos) {
      ++infoLines;
      EXPECT_EQ(l.level, log::Level::Info);
    }
  EXPECT_EQ(infoLines, 1);
  // The rest of the test drives a source as a game would, to show that callers need no special
  // path when there is no device.
  auto& s = world.scene().createObject("s").addComponent<AudioSource>();
  s.setClip(AudioSynth::engineLoop());
  s.setLoop(true);
  s.setPlayOnStart(true);
  world.frame(0.02f);
  EXPECT_TRUE(s.isPlaying());
  s.setPitch(2.0f);
  s.setVolume(0.5f);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioModes, DefaultDeviceOpensOnTheNullOutput) {
  // Tests run with OpenAL's null output as the default device.
  World world;
  auto& audio = world.ensure<AudioSystem>();
  EXPECT_EQ(audio.mode(), AudioMode::Device);
  auto& s = world.scene().createObject("s").addComponent<AudioSource>();
  s.setClip(AudioSynth::engineLoop());
  s.setLoop(true);
  world.frame(0.0f);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  // The log is cleared here so that the message can only come from the render call below. In
  // device mode that call warns and returns zeros.
  log::memory().clear();
  EXPECT_EQ(peak(audio.renderLoopback(64)), 0.0);
  EXPECT_TRUE(log::memory().contains("needs loopback mode"));
}

TEST(AudioModes, ADeviceOpenedAheadIsTakenOnceAndAFailedOneRunsSilent) {
  // A launch opens the device on another thread while the window is made.
  struct Case {
    const char* device;
    AudioMode expected;
  };
  for (const Case& c : {Case{"", AudioMode::Device}, Case{"no such sound card", AudioMode::Silent}}) {
    SCOPED_TRACE(c.device);
    log::memory().clear();
    auto opening = AudioDeviceOpening::start(c.device, 64);
    World world;
    AudioOptions options;
    // The test and the options share one opening object. That lets the test poll it here and offer
    // the same one to a second world further down.
    options.opening = opening;
    auto& audio = world.ensure<AudioSystem>(options);
    // Taken by the first frame after the opening ends.
    while (!opening->finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.frame(0.0f);
    EXPECT_EQ(audio.mode(), c.expected);
    EXPECT_EQ(log::memory().contains("runs silent"), c.expected == AudioMode::Silent);
    auto& s = world.scene().createObject("s").addComponent<AudioSource>();
    s.setClip(AudioSynth::engineLoop());
    s.setLoop(true);
    world.frame(0.0f);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // A second system cannot take the same device: it runs silent rather than share it.
    World other;
    EXPECT_TRUE(other.ensure<AudioSystem>(options).silent());
  }
}

TEST(AudioModes, SoundsStartedBeforeTheDeviceOpensGoOnThereFromWhereTheyGot) {
  // A launch opens the device only after its first frame: the first scene's sounds start
  // before that, unheard, and must not be lost or start over once it is open.
  auto opening = AudioDeviceOpening::later("", 64);
  World world;
  AudioOptions options;
  options.opening = opening;
  auto& audio = world.ensure<AudioSystem>(options);
  EXPECT_EQ(audio.mode(), AudioMode::Device) << "waiting for its device, not silent";
  auto clip = AudioSynth::sineTone(441, 0.5f, 0.5f);
  // Despite its name this only builds a source with the shared clip; each sound is started
  // separately below, at its own moment.
  auto play = [&](const char* name, bool loop) -> AudioSource& {
    auto& s = world.scene().createObject(name).addComponent<AudioSource>();
    s.setClip(clip);
    s.setLoop(loop);
    return s;
  };
  auto& music = play("music", true);
  auto& paused = play("paused", true);
  auto& shortOne = play("short", false);
  auto& ended = play("ended", false);
  world.frame(0.0f);
  // The frames that follow last 0.3, 0.2, 0.1 and 0.1 s. This sound gets 0.5 s and ends, music
  // starts after the first frame and gets 0.4 s, paused gets 0.2 s before it is held, and short
  // starts after the second and gets 0.2 s.
  ended.play();
  world.frame(0.3f);
  music.play();
  paused.play();
  world.frame(0.2f);
  shortOne.play();
  paused.pause();
  world.frame(0.1f);
  world.frame(0.1f);
  ASSERT_FALSE(opening->finished()) << "not begun yet";
  EXPECT_FALSE(ended.isPlaying()) << "0.5 s of a 0.5 s clip";
  EXPECT_EQ(audio.bufferCount(), 0) << "nothing on a device yet";
  EXPECT_NEAR(music.playbackTime(), 0.4, 1e-5);

  // The opening begins only now, so all the playback times so far came from the frames' clock.
  // They are the positions the device has to take over.
  opening->begin();
  while (!opening->finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  world.frame(0.0f);
  EXPECT_EQ(audio.mode(), AudioMode::Device);
  // The sources share one clip, so one buffer serves them all.
  EXPECT_EQ(audio.bufferCount(), 1) << "the clip is on the device";
  // Music, short and the paused sound each have a voice; a paused sound keeps its place, and the
  // ended one gets none.
  EXPECT_EQ(audio.voiceCount(), 3);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(shortOne.isPlaying());
  EXPECT_TRUE(paused.isPaused());
  EXPECT_FALSE(ended.isPlaying()) << "a sound that ended unheard is not started again";
  // The device's clock goes on from the virtual one (it mixes in real time meanwhile).
  EXPECT_GE(music.playbackTime(), 0.4 - 1e-3);
  EXPECT_LT(music.playbackTime(), 0.5);
  // The paused position is checked from both sides because it must not move. The running sounds
  // may only be later than their old position, as real time passes while the device opens and
  // plays.
  EXPECT_NEAR(paused.playbackTime(), 0.2, 1e-3);
  EXPECT_GE(shortOne.playbackTime(), 0.2 - 1e-3);
  paused.resume();
  EXPECT_TRUE(paused.isPlaying());
}

TEST(AudioModes, TwoWorldsMixApart) {
  AudioTestWorld a, b;
  a.source(AudioSynth::sineTone(440, 1, 0.5f));
  b.source(AudioSynth::sineTone(1000, 1, 0.5f));
  const auto outA = a.render(0.3), outB = b.render(0.3);
  EXPECT_NEAR(dominantFrequency(outA, kRate, 50, 5000), 440, 1);
  EXPECT_NEAR(dominantFrequency(outB, kRate, 50, 5000), 1000, 1);
  // Each mix must also lack the other world's tone. The dominant frequency alone would miss a
  // quiet leak.
  EXPECT_LT(toneAmplitude(outA, kRate, 1000), 0.01);
  EXPECT_LT(toneAmplitude(outB, kRate, 440), 0.01);
}

TEST(AudioModes, BadOptionsFallBack) {
  struct Case {
    AudioOptions options;
    const char* logText;
    int rate, channels;
  };
  // Only the bad field is replaced: the case with 5 channels keeps its 22050 Hz, and the one with
  // 0 voices keeps its single channel.
  const Case cases[] = {
      {{AudioMode::Loopback, "", 10, 2}, "mix rate 10 Hz", 44100, 2},
      {{AudioMode::Loopback, "", 22050, 5}, "5 output channels", 22050, 2},
      {{AudioMode::Loopback, "", 44100, 1, 0}, "0 voices", 44100, 1},
  };
  for (const Case& c : cases) {
    log::memory().clear();
    World world;
    auto& audio = world.ensure<AudioSystem>(c.options);
    EXPECT_TRUE(log::memory().contains(c.logText)) << c.logText;
    EXPECT_EQ(audio.mode(), AudioMode::Loopback);
    EXPECT_EQ(audio.outputSampleRate(), c.rate);
    EXPECT_EQ(audio.outputChannels(), c.channels);
    // The size confirms that the channel count is really used: 10 frames give 20 samples in stereo
    // and 10 in mono.
    EXPECT_EQ(audio.renderLoopback(10).size(), size_t(10 * c.channels));
  }
}

TEST(AudioVoices, BeyondTheLimitSoundsPlayOnUnheard) {
  log::memory().clear();
  // One output channel and two voices, so the third source already finds both taken.
  AudioTestWorld t(1, 2);
  auto& a = t.source(AudioSynth::sineTone(400, 1, 0.2f), true, true, "a");
  auto& b = t.source(AudioSynth::sineTone(600, 1, 0.2f), true, true, "b");
  auto& c = t.source(AudioSynth::sineTone(900, 1, 0.2f), true, true, "c");
  EXPECT_EQ(log::memory().count("voices are busy"), 1);
  for (auto* s : {&a, &b, &c}) EXPECT_TRUE(s->isPlaying());
  const auto out = t.render(0.3);
  EXPECT_NEAR(toneAmplitude(out, kRate, 400), 0.2, 0.01);
  EXPECT_NEAR(toneAmplitude(out, kRate, 600), 0.2, 0.01);
  // The third sound still reports that it plays but adds nothing to the mix, and the two that came
  // first keep their full level.
  EXPECT_LT(toneAmplitude(out, kRate, 900), 0.01);
  // A fourth sound over the limit must not add a second warning, or a busy scene would fill the
  // log.
  t.source(AudioSynth::sineTone(1200, 1, 0.2f), true, true, "d");
  EXPECT_EQ(log::memory().count("voices are busy"), 1) << "said once";

  // A one-shot gives its device voice to a new sound before any clip does.
  AudioTestWorld u(1, 2);
  auto& clipSource = u.source(AudioSynth::sineTone(400, 1, 0.2f));
  // The clip and this one-shot fill both voices. The newcomer must take the one-shot's, so 400 and
  // 900 Hz are heard at full level and 600 Hz is gone.
  clipSource.playOneShot(AudioSynth::sineTone(600, 1, 0.2f));
  auto& newcomer = u.source(AudioSynth::sineTone(900, 1, 0.2f));
  const auto mixed = u.render(0.3);
  EXPECT_NEAR(toneAmplitude(mixed, kRate, 400), 0.2, 0.01);
  EXPECT_NEAR(toneAmplitude(mixed, kRate, 900), 0.2, 0.01);
  EXPECT_LT(toneAmplitude(mixed, kRate, 600), 0.01);
  EXPECT_TRUE(newcomer.isPlaying());
}

TEST(AudioVoices, ClipsLeaveTheDeviceWhenNothingHoldsThem) {
  AudioTestWorld t;
  // generateSineTone makes a new clip that no cache holds, so the source is its only lasting
  // owner. With sineTone the cache would keep the clip alive and its buffer could not be seen to
  // go.
  auto& s = t.source(AudioSynth::generateSineTone(300, 0.5f, 0.5f));
  auto shared = AudioSynth::thud();
  s.playOneShot(shared);
  EXPECT_EQ(t.audio.bufferCount(), 2);
  s.stop();
  s.setClip(nullptr);
  // The buffer count is read after a frame, once both the voice and the source have let go of the
  // tone. Stopping alone would not do, because the source would still hold its clip.
  t.frame();
  EXPECT_EQ(t.audio.bufferCount(), 1) << "the uncached tone is gone; the thud is still held";
  s.setClip(AudioSynth::generateSineTone(300, 0.5f, 0.5f));
  s.play();
  s.play();
  // The thud and the newly generated tone make two. The second play() restarts the sound from the
  // buffer already there.
  EXPECT_EQ(t.audio.bufferCount(), 2) << "one buffer per clip however often it plays";
}
