// The rider's procedural posture on a bike whose simulation is switched off, so that the
// values it reads are the ones each case sets.
#include <gtest/gtest.h>

#include <cmath>

#include "RiderRig.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/scene/Transform.hpp"

namespace {

using platform::Quat;
using platform::Vec3;
using testing_support::TestWorld;

// The three ranges differ, so a constraint that used another one's range would give a wrong
// weight.
class RiderPosture : public testing::Test {
 protected:
  TestWorld w;
  ridertest::RiderRig r;
  TarvoScripts::MotoController* m = nullptr;
  TarvoScripts::MotoProceduralIKHandler* p = nullptr;
  void SetUp() override {
    r = ridertest::makeRider(w, true);
    m = r.bike.m;
    p = r.posture;
    p->chestIKRange = {0.3f, 0.8f};
    p->hipIKRange = {0.2f, 0.9f};
    p->headIKRange = {0.25f, 0.7f};
    w.stepSeconds(0.4f);  // the status's first mount ends by enabling the simulation
    // This must come after the wait, since the end of the mount would switch the simulation on
    // again. The last step lets the posture settle on values that now stay put.
    m->setEnabled(false);
    w.step();
  }
};

TEST_F(RiderPosture, ConstraintWeightsFollowPickUpAndSpeedWithinTheirRanges) {
  struct Case {
    float pickUp, forward;
    float chest, hip, head;
  } cases[] = {{0, 0, 0.3f, 0.2f, 0.25f},
               {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
               {1, 3, 0.8f, 0.9f, 0.7f},
               {0, -4, 0.3f, 0.2f, 0.25f}};
  for (const Case& c : cases) {
    m->pickUpSpeed = c.pickUp;
    r.bike.setSpeed(c.forward);
    w.step();
    EXPECT_FLOAT_EQ(r.chest->weight(), c.chest) << c.pickUp;
    EXPECT_FLOAT_EQ(r.hip->weight(), c.hip) << c.pickUp;
    EXPECT_NEAR(r.head->weight(), c.head, 1e-3f) << c.forward;
  }
}

TEST_F(RiderPosture, PitchIsReadSignedAndTheChestFollowsItOnTheGround) {
  // Euler angles are read back from 0 to 360, so this pitch comes out as 350. Used unsigned, it
  // would bend the chest almost a full turn.
  r.bike.root->transform().setRotation(Quat::euler(-10, 30, 0));
  ASSERT_NEAR(r.bike.root->transform().eulerAngles().x, 350.0f, 1e-3f);
  w.step();
  EXPECT_NEAR(p->bikePitch, -10.0f, 1e-3f);
  // With a rest pitch of 20 the chest ends at 10 degrees, and it takes its heading from the bike.
  const Quat expected = Quat::euler(p->chestRestPitch - 10, 30, 0);
  EXPECT_NEAR(Quat::angle(r.chestTarget->transform().rotation(), expected), 0.0f, 0.05f);
  EXPECT_NEAR(p->chestRestPitch, 20.0f, 1e-3f);
}

TEST_F(RiderPosture, InTheAirTheBodyStopsFollowingThePitchWithinATenthOfASecond) {
  m->isAirborne = true;
  w.stepSeconds(0.1f);
  // The blend closes a share of the gap in each step. After one time constant of 0.1 s it has
  // covered 1 - 1/e, about 0.63; a straight ramp would already be at 1.
  EXPECT_GT(p->airBlend, 0.6f);
  EXPECT_LT(p->airBlend, 0.7f);
  w.stepSeconds(0.5f);
  // The chest keeps the rotation it has: carried by the bike, no longer set from its pitch.
  const Quat held = r.chestTarget->transform().localRotation();
  r.bike.root->transform().setRotation(Quat::euler(-40, 0, 0));
  w.step();
  EXPECT_LT(Quat::angle(r.chestTarget->transform().localRotation(), held), 1.0f);
  m->isAirborne = false;
  w.stepSeconds(0.6f);
  // Six time constants leave about 0.0025 of the blend, so the chest is back on the bike's pitch
  // to within a degree.
  EXPECT_LT(p->airBlend, 0.01f);
  EXPECT_NEAR(Quat::angle(r.chestTarget->transform().rotation(), Quat::euler(p->chestRestPitch - 40, 0, 0)), 0.0f, 1.0f);
}

TEST_F(RiderPosture, AWheelieLiftsTheChestAndPullsTheHeadBackOnlyAbovePower100) {
  // The rest positions are read before the wheelie, as the later checks measure how far the
  // targets move from them.
  const Vec3 chestRest = p->chestRestPosition, headRest = p->headAimRestPosition;
  m->wheelieInput = true;
  // Exactly 100 is still no wheelie, even with the input held for a whole second.
  m->wheeliePower = 100;
  w.stepSeconds(1.0f);
  EXPECT_FLOAT_EQ(p->wheelieLift, 0.0f);
  EXPECT_NEAR(r.chestTarget->transform().localPosition().y, chestRest.y, 1e-4f);
  m->wheeliePower = 101;
  w.stepSeconds(0.26f);
  // The lift rises by 2 per second: 0.26 s gives 0.52, and by 0.56 s it has been stopped at 1.
  EXPECT_NEAR(p->wheelieLift, 0.52f, 0.03f);
  w.stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(p->wheelieLift, 1.0f);
  w.step();
  EXPECT_NEAR(r.chestTarget->transform().localPosition().y, chestRest.y + 1.0f, 1e-3f);
  EXPECT_NEAR(r.headAim->transform().localPosition().z, headRest.z - 3.0f, 1e-3f);
  m->wheelieInput = false;
  w.stepSeconds(0.5f);
  // It falls at half the rate it rises, 1 per second, so half of it is left after half a second
  // and none after 1.05 s.
  EXPECT_NEAR(p->wheelieLift, 0.5f, 0.03f);
  w.stepSeconds(0.55f);
  EXPECT_FLOAT_EQ(p->wheelieLift, 0.0f);
}

TEST_F(RiderPosture, TheThrottleHandFollowsTheGearRatioWithinASixthOfASecond) {
  const Vec3 rest = p->rightHandRestPosition;
  m->engineSettings.gearRatio = 1;
  w.stepSeconds(1.0f / 6.0f);
  // One time constant of a sixth of a second gives about 0.63. The bounds are loose because that
  // time is not a whole number of steps.
  EXPECT_GT(p->gearBlend, 0.55f);
  EXPECT_LT(p->gearBlend, 0.72f);
  // Eighteen time constants, so the hand has reached its end pose and can be compared closely.
  w.stepSeconds(3);
  EXPECT_NEAR(r.handTarget->transform().localPosition().y, rest.y - 0.08f, 1e-4f);
  EXPECT_LT(Quat::angle(r.handTarget->transform().localRotation(), Quat::euler(74.7f, 34.7f, 19.5f)), 0.1f);
}

TEST_F(RiderPosture, LeanMovesChestAndHipOppositeWaysAndTheHeadFurthest) {
  m->customLeanAxis = 1;
  // A single step is enough, because the lean is applied directly and not blended in over time.
  w.step();
  EXPECT_NEAR(r.chestTarget->transform().localPosition().x - p->chestRestPosition.x, -0.1f, 1e-3f);
  EXPECT_NEAR(r.hipTarget->transform().localPosition().x - p->hipRestPosition.x, 0.1f, 1e-3f);
  EXPECT_NEAR(r.headAim->transform().localPosition().x - p->headAimRestPosition.x, 1.5f, 1e-3f);
}

TEST_F(RiderPosture, NoiseSwaysTheHeadWithinItsRange) {
  p->noiseProperties = {true, 0.4f, 2.0f};
  float lo = 0, hi = 0;
  // Twelve seconds of noise, long enough to show movement. Both extremes start at 0, so the checks
  // hold the offset to 0.2 either side, half the 0.4 set above.
  for (int i = 0; i < 600; ++i) {
    w.step();
    lo = std::min(lo, p->noiseOffset);
    hi = std::max(hi, p->noiseOffset);
  }
  EXPECT_GE(lo, -0.2f - 1e-4f);
  EXPECT_LE(hi, 0.2f + 1e-4f);
  EXPECT_GT(hi - lo, 0.02f) << "it moves";
  // Without lean, the noise is the only thing that moves the head's aim sideways, so the two must
  // agree.
  EXPECT_NEAR(r.headAim->transform().localPosition().x - p->headAimRestPosition.x, p->noiseOffset, 1e-4f);
}

}  // namespace
