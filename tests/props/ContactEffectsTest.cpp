// Ground contact sounds and dust, scrape sparks and the at-rest sound, on real bodies.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Transform.hpp"
#include "props/ColliderSound.hpp"
#include "props/ObjectSound.hpp"
#include "props/TriggerEffects.hpp"
#include "support/PropsFixture.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Vec3;

// The rig makes no ground. Each test adds its own surface before the first step, which decides
// what the box first touches.
struct GroundRig {
  testing_support::TestWorld w;
  platform::GameObject* box = nullptr;
  ColliderSound* sound = nullptr;
  platform::ParticleSystem* dust = nullptr;
  platform::ParticleSystem* dust1 = nullptr;

  // A 1 m box resting on `ground` from the first step.
  GroundRig() {
    box = &w.scene().createObject("Box");
    // The centre is half the box's height up, so its underside is at y = 0, level with the top of
    // the slabs and the crate used below.
    box->transform().setPosition({0, 0.5f, 0});
    box->addComponent<platform::RigidBody>().setMass(10);
    box->addComponent<platform::BoxCollider>();
    // Told to play on start, so a silent source in OtherSurfacesStartNothing can't be one that was
    // merely never asked to play.
    propstest::toneSource(*box).setPlayOnStart(true);
    dust = &box->addComponent<platform::ParticleSystem>(platform::ParticleSettings::dust());
    dust1 = &box->addComponent<platform::ParticleSystem>(platform::ParticleSettings::dust());
    sound = &box->addComponent<ColliderSound>();
    // Two seconds outlast the longest resting test, 56 steps of 0.02 s or about 1.1 s, so the clip
    // can't end by itself before the last check.
    sound->groundSound = platform::AudioSynth::sineTone(300, 2, 0.5f);
    sound->particleSystem = dust;
    sound->particleSystem1 = dust1;
  }
  platform::AudioSource& source() { return *box->getComponent<platform::AudioSource>(); }
};

TEST(ColliderSound, ABoxRestingFromTheStartPlaysItsEffectsOnceAndTheyRunOn) {
  GroundRig r;
  r.w.makeGround();
  r.w.step(1);
  ASSERT_TRUE(r.sound->onGround());
  EXPECT_EQ(r.source().clip(), r.sound->groundSound) << "the ground clip replaces the scene's";
  EXPECT_TRUE(r.source().isPlaying());
  EXPECT_TRUE(r.dust->isPlaying() && r.dust1->isPlaying());
  // Resting contact goes on: the sound is not started again, it runs on from where it was.
  r.w.step(25);  // the test world's silent sound keeps time by the clock
  // After 26 steps the sound is about half a second in. A sound restarted on every step would stay
  // near zero, so it could not reach this reading 30 steps later.
  const double before = r.source().playbackTime();
  ASSERT_GT(before, 0.4);
  r.w.step(30);
  EXPECT_GE(r.source().playbackTime(), before);
}

TEST(ColliderSound, LeavingTheGroundStopsEverythingAndLandingStartsItAgain) {
  GroundRig r;
  r.w.makeGround();
  r.w.step(5);
  ASSERT_TRUE(r.source().isPlaying());
  // This puts the underside 2.5 m above the ground. The fall back takes about 0.7 s at normal
  // gravity, well within the 1.5 s stepped below.
  r.box->transform().setPosition({0, 3, 0});
  r.w.step(2);
  EXPECT_FALSE(r.sound->onGround());
  EXPECT_FALSE(r.source().isPlaying());
  EXPECT_FALSE(r.dust->isPlaying() || r.dust1->isPlaying());
  r.w.stepSeconds(1.5f);  // falls back
  EXPECT_TRUE(r.sound->onGround());
  EXPECT_TRUE(r.source().isPlaying() && r.dust->isPlaying());
}

TEST(ColliderSound, OtherSurfacesStartNothing) {
  GroundRig r;
  platform::GameObject& crate = r.w.scene().createObject("Crate");  // untagged
  // The top of the crate is at y = 0, so the box touches it just as it would touch the ground. The
  // missing tag is what makes the difference.
  crate.transform().setPosition({0, -0.5f, 0});
  crate.addComponent<platform::BoxCollider>().setSize({4, 1, 4});
  r.w.step(5);
  EXPECT_FALSE(r.sound->onGround());
  EXPECT_FALSE(r.source().isPlaying());
  EXPECT_FALSE(r.dust->isPlaying());
}

TEST(ColliderSound, TwoGroundsStartOnceAndLeavingEitherEndsTheEffects) {
  GroundRig r;
  // The box straddles two ground slabs from the start.
  platform::GameObject* slabs[2];
  // Centres at -0.9 and 0.9 with a width of 2 make the slabs reach from -1.9 to 0.1 and from -0.1
  // to 1.9. The box, from -0.5 to 0.5, therefore touches both.
  for (int i = 0; i < 2; ++i) {
    platform::GameObject& s = r.w.scene().createObject("Slab");
    s.tag = "Ground";
    s.addComponent<platform::BoxCollider>().setSize({2, 1, 2});
    s.transform().setPosition({i == 0 ? -0.9f : 0.9f, -0.5f, 0});
    slabs[i] = &s;
  }
  r.w.step(3);
  ASSERT_TRUE(r.sound->onGround());
  EXPECT_TRUE(r.source().isPlaying());
  // The first slab still lies under the box's centre, so the box keeps resting on a ground. The
  // effects end all the same: contacts are not counted, and the first one to end stops them.
  slabs[1]->transform().setPosition({50, -0.5f, 0});
  r.w.step(2);
  EXPECT_FALSE(r.sound->onGround()) << "the end of one contact ends the effects";
  EXPECT_FALSE(r.source().isPlaying());
  EXPECT_FALSE(r.dust->isPlaying());
}

TEST(TriggerEffects, SparksOnlyWhileTheTriggerOverlapsTheGround) {
  testing_support::TestWorld w;
  platform::GameObject& peg = w.scene().createObject("Peg");
  peg.transform().setPosition({0, 5, 0});
  auto& body = peg.addComponent<platform::RigidBody>();
  // Kinematic, so gravity leaves the peg where each case puts it.
  body.setIsKinematic(true);
  auto& trigger = peg.addComponent<platform::BoxCollider>();
  trigger.setIsTrigger(true);
  trigger.setSize({0.3f, 0.3f, 0.3f});
  auto& spark = peg.addComponent<platform::ParticleSystem>(platform::ParticleSettings::sparks());
  auto& fx = peg.addComponent<TriggerEffects>();
  fx.spark = &spark;

  platform::GameObject& wall = w.scene().createObject("Wall");  // another tag
  // A tagged collider with the wrong tag shows that neither an overlap nor a tag as such is
  // enough.
  wall.tag = "Player";
  wall.transform().setPosition({10, 5, 0});
  wall.addComponent<platform::BoxCollider>().setSize({1, 1, 1});
  w.makeGround();
  w.step(2);
  ASSERT_FALSE(spark.isPlaying());

  struct Case {
    const char* what;
    Vec3 at;
    bool sparks;
  };
  // The cases share one peg and run in order, so each also tests the change from the one before.
  // The peg's half height is 0.15: at y = 0.05 it reaches 0.1 below the surface, at y = 2 it is
  // clear by 1.85.
  for (const Case& c : {Case{"inside the wall", {10, 5, 0}, false}, Case{"touching the ground", {0, 0.05f, 0}, true},
                        Case{"lifted off", {0, 2, 0}, false}, Case{"back on the ground", {3, 0.1f, 0}, true}}) {
    peg.transform().setPosition(c.at);
    w.step(2);
    EXPECT_EQ(spark.isPlaying(), c.sparks) << c.what;
  }
}

TEST(ObjectSound, TheRestSoundStartsAtTheThresholdOnceAndStopsJustAboveIt) {
  platform::World world;
  auto& audio = propstest::loopback(world);
  platform::GameObject& bin = world.scene().createObject("Bin");
  auto& body = bin.addComponent<platform::RigidBody>();
  // Nothing holds the bin up, so gravity would add to the speed that each case sets.
  body.setUseGravity(false);
  auto& source = propstest::toneSource(bin);
  auto& rest = bin.addComponent<ObjectSound>();
  rest.objectAudioSource = &source;
  rest.objectRigidbody = &body;
  const float dt = world.time().fixedDeltaTime;

  struct Case {
    float speed;
    bool playing;
  };
  // A start at speed 3 keeps the first frame from starting the sound, so the first case sees it
  // switch on.
  body.setVelocity({3, 0, 0});
  world.frame(dt);
  ASSERT_FALSE(source.isPlaying()) << "moving";
  // Each speed reverses the state left by the one before. Exactly 0.1 still counts as rest, while
  // 0.11 already ends it.
  for (const Case& c : {Case{0.1f, true}, Case{0.11f, false}, Case{0.0f, true}, Case{0.5f, false}}) {
    body.setVelocity({0, 0, c.speed});
    world.frame(dt);
    EXPECT_EQ(source.isPlaying(), c.playing) << "speed " << c.speed;
    // Despite its name, this is true while the rest sound is on and false once it has stopped.
    EXPECT_EQ(rest.stopSoundPlaying(), c.playing) << "speed " << c.speed;
    if (c.playing) {
      EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    }
  }
  // At rest for a while: started once, so it runs on rather than restarting every frame.
  body.setVelocity({});
  world.frame(dt);
  // A quarter of a second of output moves playback past 0.2 s, which gives the comparison below a
  // mark that a restart would fall short of.
  audio.renderLoopback(propstest::kRate / 4);
  const double t = source.playbackTime();
  ASSERT_GT(t, 0.2);
  // Nothing is rendered between these frames, so a restart in any of them would leave the playback
  // time near zero.
  for (int i = 0; i < 10; ++i) world.frame(dt);
  EXPECT_GE(source.playbackTime(), t);
}

TEST(ObjectSound, MissingSourceOrBodyIsHarmless) {
  platform::World world;
  platform::GameObject& g = world.scene().createObject("Prop");
  auto& rest = g.addComponent<ObjectSound>();
  // Both pointers are still null in this frame; in the next one the body is set and the source is
  // not.
  world.frame(0.02f);
  auto& body = g.addComponent<platform::RigidBody>();
  body.setUseGravity(false);
  rest.objectRigidbody = &body;
  world.frame(0.02f);
  // The flag follows the body's speed alone: a still body sets it even with no source to play.
  EXPECT_TRUE(rest.stopSoundPlaying());
}

}  // namespace
