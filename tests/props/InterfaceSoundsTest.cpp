// Button clicks, the horn and the held-button loop, heard through the loopback device.
#include <gtest/gtest.h>

#include "platform/ui/PointerEvent.hpp"
#include "props/ButtonSound.hpp"
#include "props/CARHORN.hpp"
#include "props/PressReleaseEvents.hpp"
#include "props/SoundAndDisableScriptButton.hpp"
#include "support/PropsFixture.hpp"

namespace {

using propstest::toneSource;

// Members are initialised in declared order, so the world exists before the loopback device is
// attached to it, and the device before any object can make a sound. A frame lasts one fixed step.
struct Rig {
  platform::World world;
  platform::AudioSystem& audio = propstest::loopback(world);
  platform::GameObject& g = world.scene().createObject("Botão");
  void frame() { world.frame(world.time().fixedDeltaTime); }
};

TEST(ButtonSound, EachClickCutsTheOtherShort) {
  Rig r;
  auto& press = toneSource(r.g, 800);
  auto& release = toneSource(r.g, 600);
  auto& sound = r.g.addComponent<ButtonSound>();
  // Both sources sit on the same object, so a lookup by type could not tell them apart; the
  // component is given each by pointer.
  sound.buttonPressSound = &press;
  sound.buttonReleaseSound = &release;
  r.frame();

  sound.PlayButtonPressSound();
  EXPECT_TRUE(press.isPlaying());
  sound.PlayButtonReleaseSound();
  EXPECT_FALSE(press.isPlaying()) << "the release cuts the press";
  EXPECT_TRUE(release.isPlaying());
  // The last source played is remembered at each call, which tells a test or caller which of the
  // two clicks came last.
  EXPECT_EQ(sound.lastPlayedSource(), &release);
  sound.PlayButtonPressSound();
  EXPECT_FALSE(release.isPlaying()) << "a new press cuts the release";
  EXPECT_TRUE(press.isPlaying());
}

TEST(ButtonSound, PressReleaseEventsDriveTheClicksOnceForManyFingers) {
  Rig r;
  auto& press = toneSource(r.g, 800);
  auto& release = toneSource(r.g, 600);
  auto& sound = r.g.addComponent<ButtonSound>();
  sound.buttonPressSound = &press;
  sound.buttonReleaseSound = &release;
  auto& events = r.g.addComponent<PressReleaseEvents>();
  int presses = 0, releases = 0;
  // Counting inside the listener ties the number of clicks to the number of events, so a sound
  // started twice would show up as a second press.
  events.onPress.addListener([&] { ++presses, sound.PlayButtonPressSound(); });
  events.onRelease.addListener([&] { ++releases, sound.PlayButtonReleaseSound(); });
  r.frame();
  platform::PointerEvent one{1, {}, {}, {}}, two{2, {}, {}, {}};
  // The first finger down raises the press and the last finger up raises the release. Here two
  // fingers go down for one press, and lifting the first leaves one holding, so no release comes
  // yet.
  events.onPointerDown(one);
  events.onPointerDown(two);
  events.onPointerUp(one);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0) << "a finger still holds it";
  EXPECT_TRUE(press.isPlaying());
  events.onPointerUp(two);
  // With nothing held this must change nothing: the count of releases stays at 1, and the next
  // finger down must begin a new hold.
  events.onPointerUp(two);  // a stray release
  EXPECT_EQ(releases, 1);
  EXPECT_TRUE(release.isPlaying());
  events.onPointerDown(one);
  // No pointer up will follow, so without a release on hiding, the listeners would be left
  // believing that the button is held.
  r.g.setActive(false);  // hidden while held: it lets go
  EXPECT_EQ(releases, 2);
}

TEST(CARHORN, SoundsEveryFilledSlotAndStopsThemAll) {
  Rig r;
  auto& horn = r.g.addComponent<CARHORN>();
  // The slots are all null here and no frame has run yet.
  horn.stopHorn();  // before any playHorn: harmless
  r.frame();
  std::vector<platform::AudioSource*> sources;
  // The entries point at the horn's own source fields, so writing through them below fills the
  // component itself.
  auto slots = horn.sources();
  for (size_t i = 0; i < slots.size(); ++i) {
    // The gap is in the middle, so a loop that stopped at the first null would leave the later
    // sources silent and fail the check.
    if (i == 4) continue;  // an empty slot is skipped
    sources.push_back(&toneSource(r.g, 300.0f + 40.0f * static_cast<float>(i)));
    *slots[i] = sources.back();
  }
  // Stopping filled slots that have never played must not keep the later playHorn from sounding.
  horn.stopHorn();
  r.frame();
  horn.playHorn();
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(r.audio.renderLoopback(4410).size(), 0u);
  horn.stopHorn();
  for (auto* s : sources) EXPECT_FALSE(s->isPlaying());
}

TEST(SoundAndDisableScriptButton, HeldLoopRestartsBothClipsAndReleaseStopsBothAtOnce) {
  Rig r;
  auto& first = r.g.addComponent<platform::AudioSource>();
  auto& second = r.g.addComponent<platform::AudioSource>();
  auto& loop = r.g.addComponent<SoundAndDisableScriptButton>();
  loop.audioSource = &first;
  loop.audioSource1 = &second;
  // The lengths differ on purpose: the first clip ends after 0.1 s with nine tenths of the second
  // still to play, so the test can see which of them decides the restart.
  loop.audioClip = platform::AudioSynth::sineTone(500, 0.1f, 0.5f);
  loop.audioClip1 = platform::AudioSynth::sineTone(250, 1.0f, 0.5f);
  r.frame();
  EXPECT_FALSE(first.isPlaying() || second.isPlaying()) << "nothing before a press";

  loop.onPointerDown({});
  r.frame();
  ASSERT_TRUE(first.isPlaying() && second.isPlaying());
  EXPECT_EQ(first.clip(), loop.audioClip);
  EXPECT_EQ(second.clip(), loop.audioClip1);
  // A twentieth of a second puts both clips at 0.05 s, hence the check against 0.04 after one more
  // held frame.
  r.audio.renderLoopback(propstest::kRate / 20);  // halfway through the first clip
  r.frame();
  const double secondBefore = second.playbackTime();
  EXPECT_GT(secondBefore, 0.04) << "not restarted while the first still plays";
  // Playback is now 0.15 s in, past the end of the first clip but far from the end of the second.
  // The next held frame must start both from zero.
  r.audio.renderLoopback(propstest::kRate / 10);  // past the first clip's end
  ASSERT_FALSE(first.isPlaying());
  ASSERT_TRUE(second.isPlaying());
  r.frame();
  EXPECT_TRUE(first.isPlaying());
  EXPECT_LT(second.playbackTime(), 0.01) << "the second restarts with the first although it still played";

  loop.onPointerUp({});
  r.frame();
  EXPECT_FALSE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying());
}

}  // namespace
