// The rider animation driver on a hand-played animator: the parameters it feeds, the keyboard
// mount toggle and crash reset, the foot blends and the dismount's character swap.
#include <gtest/gtest.h>

#include <cmath>

#include "RiderRig.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/scene/Transform.hpp"

namespace {

using platform::Vec3;
using ridertest::RiderRig;
using testing_support::TestWorld;

// The rider and its bike are built and stepped once before each test, so their components have
// started when the test sets values by hand.
class RiderAnimation : public testing::Test {
 protected:
  TestWorld w;
  RiderRig r;
  void SetUp() override {
    r = ridertest::makeRider(w);
    w.step();
  }
  void roll(float forward) { r.bike.setSpeed(forward); }
  // The step between press and release is the one in which the key is seen. A tap therefore takes
  // 0.02 s, which counts in the timings below.
  void tap(const char* key) {
    w.press(key);
    w.step();
    w.release(key);
  }
};

TEST_F(RiderAnimation, FeedsSpeedAlongTheBikeAndTheAirborneFlag) {
  roll(-2.5f);
  r.bike.m->isAirborne = true;
  w.step();
  EXPECT_NEAR(r.anim->speed, -2.5f, 1e-3f);
  EXPECT_NEAR(r.animator->getFloat("Speed"), -2.5f, 1e-3f);
  // The simulation's step may clear the flag; the animator carries what the driver read.
  EXPECT_EQ(r.animator->getBool("isAirborne"), r.anim->isAirborne);
}

TEST_F(RiderAnimation, ReturnTogglesOnlyWhileStandingOrRollingBackAndNotTwiceIn1Point5Seconds) {
  struct Case {
    // A toggle in either direction counts, since the cases carry the mounted state on from one to
    // the next.
    float forward;
    bool toggles;
  } cases[] = {{0.5f, false}, {0.11f, false}, {0.1f, true}, {0.0f, true}, {-6.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forward);
    // The speed is set after this wait and not before, because 1.6 s of simulation could change
    // it.
    w.stepSeconds(1.6f);  // past any cooldown
    const bool before = r.status->onBike;
    roll(c.forward);
    tap("Return");
    EXPECT_EQ(r.status->onBike != before, c.toggles);
  }
  roll(0);
  w.stepSeconds(1.6f);
  const bool start = r.status->onBike;
  tap("Return");
  EXPECT_NE(r.status->onBike, start);
  w.stepSeconds(1.3f);
  tap("Return");  // 1.32 s after: ignored
  EXPECT_NE(r.status->onBike, start);
  // The third press comes 1.54 s after the first, though just 0.22 s after the ignored one. It
  // works because an ignored press does not start the cooldown again.
  w.stepSeconds(0.2f);
  tap("Return");
  EXPECT_EQ(r.status->onBike, start);
}

TEST_F(RiderAnimation, DismountShowsTheStandingRiderBesideTheBikeAndMountBringsBackTheModel) {
  roll(0);
  tap("Return");
  EXPECT_EQ(r.animator->currentStateName(), "OffBike");
  w.step();
  EXPECT_FALSE(r.model->activeSelf()) << "hidden from the frame after the toggle";
  EXPECT_FALSE(r.walker->activeSelf());
  // This brings the time since the toggle to 0.5 s, just short of the 0.53 s at which the standing
  // rider appears. The next wait takes it to 0.58 s.
  w.stepSeconds(0.48f);
  EXPECT_FALSE(r.walker->activeSelf());
  w.stepSeconds(0.08f);  // about 0.53 s: the third-of-a-second rig blend plus 0.2 s
  EXPECT_TRUE(r.walker->activeSelf());
  EXPECT_NEAR(r.rig->weight(), 0.0f, 1e-6f);
  const platform::Transform& bike = r.bike.root->transform();
  // Measured from the bike's position but along the rider's axes: half a metre to the left and a
  // little forward.
  const Vec3 expected = bike.position() - r.rider->transform().right() * 0.5f + r.rider->transform().forward() * 0.1f;
  EXPECT_NEAR(Vec3::distance(r.walker->transform().position(), expected), 0.0f, 1e-4f);
  // The standing rider is turned 80 degrees from the bike's heading. The angles are compared as a
  // difference, so a wrap at 360 doesn't matter.
  EXPECT_NEAR(platform::deltaAngle(bike.eulerAngles().y + 80, r.walker->transform().eulerAngles().y), 0.0f, 1e-3f);

  // Long enough for the cooldown that the dismount started to run out; otherwise the key would be
  // ignored.
  w.stepSeconds(1.5f);
  tap("Return");
  EXPECT_TRUE(r.status->onBike);
  EXPECT_EQ(r.animator->currentStateName(), "OnBike");
  EXPECT_TRUE(r.model->activeSelf());
  EXPECT_FALSE(r.walker->activeSelf());
  w.stepSeconds(0.4f);
  EXPECT_NEAR(r.rig->weight(), 1.0f, 1e-6f);
}

TEST_F(RiderAnimation, ClipChangesBlendTheLeftFootBetweenGroundAndPeg) {
  EXPECT_FLOAT_EQ(r.footPeg->weight(), 0.0f);
  w.step();
  r.animator->play("Start");
  w.step();
  EXPECT_EQ(r.anim->currentClip, "MotoIdleToStart");
  // Progress runs at 3 per second, so the first step of 0.02 s gives 0.06. A whole blend takes
  // about a third of a second, and the waits of 0.4 s below outlast it.
  EXPECT_NEAR(r.footPeg->weight(), TarvoScripts::MotoAnimController::blendWeight(0, 0.06f), 1e-5f);
  w.stepSeconds(0.4f);
  EXPECT_FLOAT_EQ(r.footPeg->weight(), 1.0f);
  EXPECT_FLOAT_EQ(r.footGround->weight(), 0.0f);
  r.animator->play("OnBike");
  w.stepSeconds(0.4f);
  EXPECT_FLOAT_EQ(r.footPeg->weight(), 0.0f);
  EXPECT_FLOAT_EQ(r.footGround->weight(), 1.0f);
  r.animator->play("Reverse");
  w.stepSeconds(0.4f);
  EXPECT_FLOAT_EQ(r.footGround->weight(), 0.0f) << "the reverse clip moves the feet itself";
  EXPECT_FLOAT_EQ(r.footPeg->weight(), 0.0f);
}

TEST_F(RiderAnimation, NoBlendStartsAndThePreviousClipStaysWhileAirborneOffTheBikeOrThrownOff) {
  w.step();
  ASSERT_EQ(r.anim->previousClip, "MotoIdle");
  for (int situation = 0; situation < 3; ++situation) {
    SCOPED_TRACE(situation);
    r.animator->play("Start");
    if (situation == 0) r.bike.m->rb->setUseGravity(false);
    const auto hold = [&] {
      if (situation == 0) r.bike.m->isAirborne = true;
      if (situation == 1) r.status->onBike = false;
      if (situation == 2) r.status->dislodged = true;
    };
    // Set before the step so that the driver finds the situation, and again after it because the
    // simulation may have overwritten it.
    hold();
    w.step();
    hold();
    // The animator is already on another clip, but the stored one must not move on, or the change
    // would be lost when riding resumes.
    EXPECT_EQ(r.anim->previousClip, "MotoIdle");
    EXPECT_FLOAT_EQ(r.footPeg->weight(), 0.0f);
    // Back to riding: the first examined frame compares against the clip seen before.
    r.bike.m->isAirborne = false;
    r.status->onBike = true;
    r.status->dislodged = false;
    // Cleared together with the crash flag, so the two don't differ when the next step begins.
    r.status->prevDislodged = false;
    // The next round again expects "MotoIdle" as the previous clip, so the idle state must be back
    // and seen before it starts.
    r.animator->play("OnBike");
    w.stepSeconds(0.4f);
  }
}

TEST_F(RiderAnimation, ALongLastFrameLeavesTheWeightItsProgressGives) {
  // Offset 1 falls from 1; a last frame that carries t past 1 leaves |1 - t| x 1.1 - 0.05.
  r.footPeg->setWeight(1);
  r.anim->startSequence(r.anim->BlendFootToPeg(1));  // first part at once: t = 3 x 0.02
  // The world is driven directly here to choose the frame length. Each quarter second adds 0.75 to
  // t.
  w.world().frame(0.25f);                             // t = 0.81
  w.world().frame(0.25f);                             // t = 1.56: the last step
  // The peg gets 0.56 x 1.1 - 0.05 = 0.566 and the ground the remaining 0.434. The overshoot is
  // kept and not pulled back to 0 and 1.
  const float expected = 0.56f * 1.1f - 0.05f;
  EXPECT_NEAR(r.footPeg->weight(), expected, 1e-5f);
  EXPECT_NEAR(r.footGround->weight(), 1 - expected, 1e-5f);
  w.world().frame(0.25f);
  EXPECT_NEAR(r.footPeg->weight(), expected, 1e-5f) << "the blend has ended";
}

TEST_F(RiderAnimation, RResetsACrashAtOnce) {
  r.status->dislodged = true;
  w.step();
  EXPECT_FALSE(r.model->activeSelf());
  // Unlike the mount toggle, the reset is tried without any wait or set speed: one step with the
  // key down must bring the model back.
  tap("R");
  EXPECT_FALSE(r.status->dislodged);
  EXPECT_TRUE(r.model->activeSelf());
}

}  // namespace
