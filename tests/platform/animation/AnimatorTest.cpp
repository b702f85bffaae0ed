/*
 * Drives an animator through controllers built in code and checks its states, fades, blends,
 * parameters and root motion. A test sets parameters, steps the world in frames of 0.02 s, and
 * reads the state name, the clip name or the bone's x. Marker clips hold the bone at a fixed x, so
 * a mixed value gives away the weights: 2.4 between clips at 0 and 10 means a share of 0.24 for
 * the second. Parameter changes act on the state at the next frame, while `play` acts at once.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/AnimationFixture.hpp"

using namespace platform;
using animtest::AnimWorld;
using animtest::markerClip;

namespace {

// A negative `exitTime` leaves the exit time out, so the condition alone starts the walk. The way
// back never has one. At a speed of exactly 0.5 neither condition holds and the current state
// stays.
std::shared_ptr<AnimatorController> idleWalk(float exitTime, float fade) {
  auto c = std::make_shared<AnimatorController>();
  c->addFloat("Speed");
  c->addState("Idle", markerClip("IdleClip", 0.0f));
  c->addState("Walk", markerClip("WalkClip", 10.0f));
  auto& t = c->addTransition("Idle", "Walk", fade).when("Speed", ConditionMode::Greater, 0.5f);
  if (exitTime >= 0) t.exitAt(exitTime);
  c->addTransition("Walk", "Idle", fade).when("Speed", ConditionMode::Less, 0.5f);
  return c;
}

TEST(Animator, ConditionFiresOnlyOnceTheExitTimeHasPassed) {
  AnimWorld w(idleWalk(0.5f, 0.0f));
  w.animator->setFloat("Speed", 1.0f);
  w.frames(20);  // 0.4 s of a 1 s clip
  EXPECT_EQ(w.animator->currentStateName(), "Idle");
  // 26 x 0.02 = 0.52 s. The clip is 1 s long, so 0.5 is the same point in seconds and as a share
  // of the clip.
  w.frames(6);  // past 0.5
  EXPECT_EQ(w.animator->currentStateName(), "Walk");
  EXPECT_EQ(w.animator->currentClipName(), "WalkClip");
  EXPECT_FLOAT_EQ(w.boneX(), 10.0f);
}

TEST(Animator, ConditionNotMetKeepsTheState) {
  AnimWorld w(idleWalk(-1, 0.0f));
  w.frames(10);
  EXPECT_EQ(w.animator->currentStateName(), "Idle");
  w.animator->setFloat("Speed", 0.5f);  // not greater than 0.5
  w.frames(5);
  EXPECT_EQ(w.animator->currentStateName(), "Idle");
  w.animator->setFloat("Speed", 0.6f);
  w.frames(1);
  EXPECT_EQ(w.animator->currentStateName(), "Walk");
  w.animator->setFloat("Speed", 0.0f);
  w.frames(1);
  EXPECT_EQ(w.animator->currentStateName(), "Idle");
}

TEST(Animator, CrossFadeWeightsSumToOneAndTheNameFollowsTheDominantClip) {
  AnimWorld w(idleWalk(-1, 1.0f));
  // Settles the animator in Idle while Speed is still 0, so the fade has a known first frame.
  w.frames(1);
  w.animator->setFloat("Speed", 1.0f);
  w.frames(1);  // the fade starts here
  ASSERT_TRUE(w.animator->isInTransition());
  struct Step {
    int frames;
    const char* dominant;
  } steps[] = {{12, "IdleClip"}, {12, "IdleClip"}, {2, "WalkClip"}, {22, "WalkClip"}};
  int elapsed = 0;
  // The running total is 12, 24, 26 and 48 frames, so Walk's share is 0.24, 0.48, 0.52 and 0.96.
  // The clip name changes between 24 and 26 frames; the even split at 25 is not sampled.
  for (const Step& s : steps) {
    w.frames(s.frames);
    elapsed += s.frames;
    auto clips = w.animator->currentClips();
    float sum = 0;
    for (auto& c : clips) sum += c.weight;
    EXPECT_NEAR(sum, 1.0f, 1e-5f) << elapsed;
    float walkShare = std::min(1.0f, elapsed * 0.02f);
    EXPECT_NEAR(w.boneX(), 10.0f * walkShare, 1e-3f) << elapsed;
    EXPECT_EQ(w.animator->currentClipName(), s.dominant) << elapsed;
  }
  // 51 x 0.02 = 1.02 s, past the 1 s fade, so the clip faded out must be gone from the list.
  w.frames(3);
  EXPECT_FALSE(w.animator->isInTransition());
  EXPECT_EQ(w.animator->currentClips().size(), 1u);
}

TEST(Animator, NoClipPlayingGivesAnEmptyName) {
  World world;
  auto& g = world.scene().createObject("Nobody");
  auto& a = g.addComponent<Animator>();
  world.frame(0.02f);
  EXPECT_EQ(a.currentClipName(), "");
  EXPECT_TRUE(a.currentClips().empty());
  a.setFloat("Speed", 1.0f);  // no controller: ignored, no crash
  a.play("OnBike");
  EXPECT_EQ(a.currentStateName(), "");
}

TEST(Animator, BlendByParameterMixesNeighboursAndHoldsTheEnds) {
  auto c = std::make_shared<AnimatorController>();
  c->addFloat("Speed");
  c->addBlendState("Move", "Speed",
                   {{markerClip("Walk", 0.0f), 0.5f}, {markerClip("Run", 10.0f), 1.0f}, {markerClip("Sprint", 20.0f), 2.0f}});
  AnimWorld w(c);
  // Between two thresholds the share is linear: 0.6 lies 0.2 of the way from 0.5 to 1.0, so x is
  // 2, and 1.6 lies 0.6 of the way from 1.0 to 2.0, so x is 16. At 1.5 both weights are equal and
  // the name stays with the lower neighbour, Run. Speeds outside 0.5 to 2.0 hold the end clip.
  struct Case {
    float speed, x;
    const char* name;
  } cases[] = {{0.0f, 0, "Walk"}, {0.6f, 2, "Walk"}, {0.9f, 8, "Run"}, {1.5f, 15, "Run"}, {1.6f, 16, "Sprint"}, {5.0f, 20, "Sprint"}};
  for (const Case& k : cases) {
    w.animator->setFloat("Speed", k.speed);
    w.frames(1);
    EXPECT_NEAR(w.boneX(), k.x, 1e-3f) << k.speed;
    EXPECT_EQ(w.animator->currentClipName(), k.name) << k.speed;
  }
}

TEST(Animator, PlaySwitchesAtOnceAndAnUnknownStateChangesNothing) {
  auto c = idleWalk(-1, 0.5f);
  AnimWorld w(c);
  w.frames(3);
  w.animator->play("Walk");
  // Read before another frame runs: `play` skips the 0.5 s fade that the transition would use.
  EXPECT_EQ(w.animator->currentClipName(), "WalkClip");
  EXPECT_FALSE(w.animator->isInTransition());
  w.animator->setFloat("Speed", 1.0f);  // keeps Walk from fading back
  w.frames(1);
  EXPECT_FLOAT_EQ(w.boneX(), 10.0f);
  w.animator->play("NoSuchState");
  EXPECT_EQ(w.animator->currentStateName(), "Walk");
}

TEST(Animator, BoolConditionsAndTransitionsFromAnyState) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Fly");
  // Starts true, since Idle would otherwise leave for Fall as soon as its transition is checked.
  c->addBool("Grounded", true);
  c->addState("Idle", markerClip("Idle", 0));
  c->addState("Fall", markerClip("Fall", 1));
  c->addState("Fly", markerClip("Fly", 2));
  // An empty source name makes the transition apply from any state.
  c->addTransition("", "Fly", 0).when("Fly", ConditionMode::If);
  c->addTransition("Fly", "Idle", 0).when("Fly", ConditionMode::IfNot);
  c->addTransition("Idle", "Fall", 0).when("Grounded", ConditionMode::IfNot);
  AnimWorld w(c);
  w.frames(2);
  EXPECT_EQ(w.animator->currentStateName(), "Idle");
  w.animator->setBool("Grounded", false);
  w.frames(1);
  EXPECT_EQ(w.animator->currentStateName(), "Fall");
  w.animator->setBool("Fly", true);
  w.frames(3);
  EXPECT_EQ(w.animator->currentStateName(), "Fly");  // and stays: no any-state transition into itself
  EXPECT_TRUE(w.animator->getBool("Fly"));
  w.animator->setBool("Fly", false);
  w.frames(1);
  // Grounded is still false, so Idle's own way to Fall is open again. Finding Idle after one frame
  // shows that the two transitions are not taken in the same frame.
  EXPECT_EQ(w.animator->currentStateName(), "Idle");
}

TEST(Animator, DampedParameterApproachesWithoutOvershootAndIdsMatchNames) {
  auto c = idleWalk(-1, 0);
  AnimWorld w(c);
  const int id = Animator::stringToHash("Speed");
  float last = 0;
  for (int i = 0; i < 50; ++i) {
    // The arguments after the value are the damping time and the time step. No frame runs in the
    // loop, so the call itself moves the value; 50 steps of 0.02 s make 1 s, ten damping times.
    w.animator->setFloat(id, 1.0f, 0.1f, 0.02f);
    float v = w.animator->getFloat("Speed");
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.0f);
    last = v;
  }
  EXPECT_NEAR(last, 1.0f, 1e-3f);
  w.animator->setFloat(id, 0.25f);
  EXPECT_FLOAT_EQ(w.animator->getFloat("Speed"), 0.25f);
}

TEST(Animator, BonesTheClipLeavesOutKeepTheirRestPose) {
  auto a = markerClip("A", 3.0f);
  a->track("Other").rotation = {{0, Quat::angleAxis(90, Vec3::up())}};
  auto b = markerClip("B", 5.0f);  // no track for "Other"
  auto c = std::make_shared<AnimatorController>();
  c->addState("A", a);
  c->addState("B", b);
  AnimWorld w(c);
  // Added before the first frame, so its untouched rotation is the rest pose that B has to bring
  // back. Without that, the 90 degrees from A would stay.
  auto& other = w.world.scene().createObject("Other", w.character);
  w.frames(1);
  EXPECT_NEAR(Quat::angle(other.transform().localRotation(), Quat::angleAxis(90, Vec3::up())), 0, 0.01f);
  w.animator->play("B");
  w.frames(1);
  EXPECT_NEAR(Quat::angle(other.transform().localRotation(), Quat::identity()), 0, 0.01f);
}

TEST(Animator, RootMotionCarriesTheObjectAlongItsFacing) {
  auto walk = markerClip("Walk", 0);
  walk->rootVelocity = {0, 0, 1.5f};
  auto c = std::make_shared<AnimatorController>();
  c->addState("Walk", walk);
  AnimWorld w(c);
  w.character->transform().setRotation(Quat::angleAxis(90, Vec3::up()));  // facing +X
  w.animator->applyRootMotion = true;
  // 50 x 0.02 s = 1 s at 1.5 m/s along local +Z, which the 90 degree turn points to world +X.
  w.frames(50);
  EXPECT_NEAR(w.character->transform().position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(w.character->transform().position().z, 0.0f, 1e-3f);
}

}  // namespace
