/*
 * Checks how MotoSound moves an AudioSource's pitch and volume towards a goal chosen from the
 * bike's throttle, air state, gear and speed. Each test writes a bike state, runs frames of a
 * chosen length and compares the source with worked-out values. At the default flow a frame of 1
 * second reaches the goal at once, while short frames show the approach. The bike is enabled for
 * the first frame so that the sound finds it, and disabled afterwards so that the written state
 * stays.
 */
#include <gtest/gtest.h>

#include "camera_audio/MotoSound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/World.hpp"

using platform::Vec3;
using TarvoScripts::MotoController;
using TarvoScripts::MotoSound;

namespace {

// A bike whose simulation is switched off, so the test writes its state by hand, with the
// engine loop source and the sound component on its root.
struct EngineSound : ::testing::Test {
  platform::World world;
  platform::GameObject* bike = nullptr;
  MotoController* moto = nullptr;
  platform::RigidBody* body = nullptr;
  platform::AudioSource* audio = nullptr;
  MotoSound* sound = nullptr;

  void SetUp() override {
    world.time().maximumDeltaTime = 5.0f;  // allow frames of a second or more
    bike = &world.scene().createObject("Bike");
    body = &bike->addComponent<platform::RigidBody>();
    body->setUseGravity(false);
    audio = &bike->addComponent<platform::AudioSource>();
    moto = &bike->addComponent<MotoController>();
    sound = &bike->addComponent<MotoSound>();
    // This curve gives half its input, which keeps the expected throttle pitches easy to work out.
    sound->engineRPM = platform::Curve::linear(0, 0, 1, 0.5f);
    world.frame(0.0f);  // first enable: the sound finds its source and the active bike
    ASSERT_EQ(sound->engineAudio.get(), audio);
    ASSERT_EQ(sound->motoController.get(), moto);
    moto->setEnabled(false);
    moto->rb = body;
  }
  // One frame of `dt` seconds with the bike in the given state.
  void frame(float dt, float raw, bool airborne, int gear, float gearRatio = 0.0f) {
    moto->rawCustomAccelerationAxis = raw;
    moto->isAirborne = airborne;
    moto->engineSettings.currentGear = gear;
    moto->engineSettings.gearRatio = gearRatio;
    world.frame(dt);
  }
};

TEST_F(EngineSound, EachRegimeSettlesOnItsGoal) {
  struct Case {
    const char* name;
    float raw;
    bool airborne;
    int gear;
    float speed;
    float pitch, volume;
  };
  // The pitch goals follow three sums: idle is 1 plus 0.2 per gear, airborne is 2 plus 0.2 per
  // gear, and throttle is the curve's value plus 1 plus a twentieth of the speed. In the last case
  // 60 m/s alone adds 3, so the source's limit of 3 applies.
  const Case cases[] = {
      {"idle gear 0", 0, false, 0, 0, 1.0f, 0.5f},
      {"idle gear 3", 0, false, 3, 0, 1.6f, 0.5f},
      {"brake held is not throttle", -2, false, 2, 0, 1.4f, 0.5f},
      {"airborne without throttle", 0, true, 2, 0, 0.4f + 1.5f + 0.5f, 0.5f},
      {"throttle in the air takes the airborne goal", 2, true, 1, 0, 0.2f + 1.5f + 0.5f, 0.5f},
      {"throttle on the ground, 20 m/s adds 1.0", 2, false, 0, 20, 0.0f + 1 + 1.0f, 1.0f},
      {"throttle, gear 3 at ratio 0.2", 2, false, 3, 4, 0.25f + 1 + 0.2f, 1.0f},
      {"throttle past the source's limit", 2, false, 5, 60, 3.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    body->setVelocity({0, 0, c.speed});
    // Each case starts from the pitch and volume the one before left, so whole-second frames are
    // used to close any gap.
    for (int i = 0; i < 3; ++i) frame(1.0f, c.raw, c.airborne, c.gear, c.gear == 3 ? 0.2f : 0.0f);
    EXPECT_NEAR(audio->pitch(), c.pitch, 1e-4f);
    EXPECT_NEAR(audio->volume(), c.volume, 1e-4f);
  }
}

TEST_F(EngineSound, EachFrameClosesTheGapByFrameTimeTimesFlow) {
  audio->setPitch(2.0f);
  audio->setVolume(1.0f);
  frame(1.0f / 60.0f, 0, false, 0);  // idle goal: pitch 1, volume 0.5
  EXPECT_NEAR(audio->pitch(), 2.0f - 1.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(audio->volume(), 1.0f - 0.5f / 60.0f, 1e-5f);
  sound->EngineFlow = 3.0f;
  frame(0.1f, 0, false, 0);
  // Flow 3 times 0.1 s closes 0.3 of the gap. The 59/60 left above the goal of 1 shrinks to 0.7 of
  // itself, giving about 1.688.
  EXPECT_NEAR(audio->pitch(), 1.0f + (1.0f - 1.0f / 60.0f) * 0.7f, 1e-5f);
}

TEST_F(EngineSound, ReopeningTheThrottleResumesFromTheLastThrottlePitch) {
  body->setVelocity({0, 0, 20});
  frame(1.0f, 2, false, 0);  // the throttle goal at once: 0 + 1 + 1.0
  EXPECT_NEAR(sound->lastThrottlePitch, 2.0f, 1e-5f);
  for (int i = 0; i < 3; ++i) frame(1.0f, 0, false, 0);  // idles down to 1
  EXPECT_NEAR(audio->pitch(), 1.0f, 1e-5f);
  EXPECT_NEAR(sound->lastThrottlePitch, 2.0f, 1e-5f);  // idling leaves it alone
  body->setVelocity({0, 0, 10});
  frame(1.0f / 60.0f, 2, false, 0);  // goal now 1.5; starts from 2.0, not from 1
  // One short frame from 2.0 towards 1.5 gives about 1.992. Starting from the idle pitch of 1
  // would give about 1.008, so the two starts are easy to tell apart.
  EXPECT_NEAR(audio->pitch(), 2.0f + (1.5f - 2.0f) / 60.0f, 1e-5f);
  EXPECT_NEAR(sound->lastThrottlePitch, audio->pitch(), 1e-6f);
}

TEST_F(EngineSound, TimeScaleZeroHoldsTheSound) {
  audio->setPitch(2.0f);
  world.time().timeScale = 0.0f;
  // The idle goal is 1 and the pitch 2, so half a second of unscaled time would clearly move it.
  frame(0.5f, 0, false, 0);
  EXPECT_FLOAT_EQ(audio->pitch(), 2.0f);
}

TEST(EngineSoundWithoutParts, MissingSourceOrBikeDoesNothing) {
  platform::World world;
  auto& object = world.scene().createObject("Lonely");
  auto& sound = object.addComponent<MotoSound>();
  world.frame(0.02f);
  world.frame(0.02f);
  EXPECT_FALSE(sound.engineAudio);
  EXPECT_FALSE(sound.motoController);
  // Now the source is there but the bike is still missing, and the frame must pass without
  // touching the pitch.
  auto& source = object.addComponent<platform::AudioSource>();
  sound.engineAudio = &source;
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
}

}  // namespace
