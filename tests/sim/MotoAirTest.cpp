// Airborne and stunt detection, the orientation control and the wheelies, on the bare rig held
// still (no gravity) at chosen heights over a flat ground.
#include <gtest/gtest.h>

#include "SimRig.hpp"
#include "platform/core/MathUtil.hpp"
#include "sim/MotoController.hpp"

namespace {

using platform::Vec3;
using simtest::makeRig;
using simtest::Rig;
using simtest::RigOptions;
using testing_support::TestWorld;

Rig rigAt(TestWorld& w, float height, bool freestyle = true) {
  // 600 m across: Bullet then answers the ray from (0, 1.5, 0) with exactly 1.5.
  w.makeGround(600);
  RigOptions o;
  o.position = {0, height, 0};
  Rig r = makeRig(w, o);
  r.m->airTimeSettings.freestyle = freestyle;
  return r;
}

TEST(MotoAir, RayLengthThresholdsAreStrict) {
  // The ray starts one unit above the chassis origin: height h gives a ray of h + 1.
  struct Case {
    float height;
    bool freestyle, airborne, stunt;
  };
  const Case cases[] = {{0.3f, true, false, false}, {0.5f, true, false, false},  {0.52f, true, true, false},
                        {2.0f, true, true, false},  {2.02f, true, true, true},   {2.02f, false, true, false},
                        {6.0f, false, true, false}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = rigAt(w, c.height, c.freestyle);  // heightThreshold 3
    w.step();
    platform::RaycastHit hit;
    ASSERT_TRUE(w.physics().raycast(r.root->transform().position() + Vec3{0, 1, 0}, Vec3::down(), hit));
    if (c.height == 0.5f) {
      ASSERT_EQ(hit.distance, 1.5f) << "precondition: the ground answers exactly";
    }
    if (c.height == 2.0f) {
      ASSERT_EQ(hit.distance, 3.0f) << "precondition: exactly the height threshold";
    }
    EXPECT_EQ(r.m->isAirborne, c.airborne) << "height " << c.height;
    EXPECT_EQ(r.m->stuntMode, c.stunt) << "height " << c.height << " freestyle " << c.freestyle;
  }
}

TEST(MotoAir, NothingBelowKeepsTheLastStates) {
  for (bool state : {false, true}) {
    TestWorld w;  // no ground at all
    Rig r = makeRig(w);
    r.m->isAirborne = state;
    r.m->stuntMode = state;
    w.step(3);
    EXPECT_EQ(r.m->isAirborne, state);
    EXPECT_EQ(r.m->stuntMode, state);
  }
}

TEST(MotoAir, StuntThrottleTurnsTheNoseUpAndBrakeDown) {
  for (float raw : {2.0f, -2.0f}) {
    TestWorld w;
    Rig r = rigAt(w, 4.0f);
    simtest::hold(*r.m, raw, 0);
    w.step();
    ASSERT_TRUE(r.m->stuntMode);
    // Nose up is a turn about -right.
    const float pitchRate = Vec3::dot(r.body->angularVelocity(), r.root->transform().right());
    EXPECT_LT(pitchRate * raw, 0) << "raw " << raw;
  }
}

TEST(MotoAir, StuntModeCentersTheMassOnTheBox) {
  TestWorld w;
  Rig r = rigAt(w, 4.0f);
  w.step(2);
  ASSERT_TRUE(r.m->stuntMode);
  EXPECT_NEAR(Vec3::distance(r.body->centerOfMass(), {0, 0.5f, 0}), 0, 1e-5f);
}

TEST(MotoAir, OrientationControlLevelsByItsCase) {
  struct Case {
    const char* what;
    float height;
    bool freestyle;
    float startPitch, expectedPitch;  // degrees, nose down positive
  };
  // Fraction per step: dt x 2 in the air, dt x 20 on the ground (groundSnapSensitivity 2);
  // the ground keeps the pitch, the air turns it toward 0, stunt mode leaves it alone.
  const Case cases[] = {{"freestyle off: set at once", 2.0f, false, 20, 20},
                        {"in stunt mode: untouched", 4.0f, true, 20, 20},
                        {"airborne: pitch toward level", 1.0f, true, 20, 20 * (1 - 0.04f)},
                        {"on the ground: pitch kept", 0.3f, true, 20, 20}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = rigAt(w, c.height, c.freestyle);
    w.step();  // creation keeps only the yaw: tilt the rig afterwards
    r.root->transform().setRotation(platform::Quat::euler(c.startPitch, 30, 0));
    r.body->setAngularVelocity({});
    w.step();
    const Vec3 e = r.root->transform().eulerAngles();
    EXPECT_NEAR(platform::deltaAngle(0, e.x), c.expectedPitch, 0.15f) << c.what;
    EXPECT_NEAR(e.y, 30, 0.05f) << c.what;
  }
}

TEST(MotoAir, LeanRollsToTheTurnAndGrowsWithSpeed) {
  struct Case {
    float lean, speed, roll;
  };
  // leanCurve maps -1..1 to -30..30 degrees; the roll is minus that, times clamp01(speed / 10).
  const Case cases[] = {{1, 10, -30}, {1, 5, -15}, {-0.5f, 20, 15}, {1, 0.5f, -1.5f}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = rigAt(w, 2.0f, false);
    r.m->customLeanAxis = c.lean;
    r.setSpeed(c.speed);
    w.step();
    EXPECT_NEAR(r.m->turnLeanAmount, c.roll, 1e-3f);
    EXPECT_NEAR(platform::deltaAngle(0, r.root->transform().eulerAngles().z), c.roll, 0.05f);
  }
}

TEST(MotoWheelie, FrontWheelieNeedsTouchThrottleAndOneSource) {
  struct Case {
    bool button, stick;
    float raw;
    bool lifts;
  };
  const Case cases[] = {{true, false, 2, true},  {false, true, 2, true}, {true, true, 2, false},
                        {true, false, 1, false}, {false, false, 2, false}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = rigAt(w, 0.3f);
    r.m->wheelieInput = c.button;
    r.m->wheelieInputCopy = c.stick;
    simtest::hold(*r.m, c.raw, 1);
    w.step();
    EXPECT_EQ(r.body->angularDrag(), c.lifts ? 12.0f : 1.0f);
    EXPECT_EQ(r.m->wheeliePower, c.lifts ? 120.0f : 0.0f);
    const float pitchRate = Vec3::dot(r.body->angularVelocity(), r.root->transform().right());
    if (c.lifts) {
      EXPECT_LT(pitchRate, -0.1f) << "nose up";
    } else {
      EXPECT_NEAR(pitchRate, 0, 1e-4f);
    }
  }
}

TEST(MotoWheelie, PowerStaysAfterReleaseAndNothingActsInTheAir) {
  TestWorld w;
  Rig r = rigAt(w, 0.3f);
  r.m->wheelieInput = true;
  simtest::hold(*r.m, 2, 1);
  w.step();
  ASSERT_EQ(r.m->wheeliePower, 120.0f);
  r.m->wheelieInput = false;
  w.step(5);
  EXPECT_EQ(r.m->wheeliePower, 120.0f);
  EXPECT_EQ(r.body->angularDrag(), 1.0f);

  TestWorld air;
  Rig a = rigAt(air, 2.0f, false);
  a.m->wheelieInput = true;
  a.m->wheelieInputRear = true;
  simtest::hold(*a.m, 2, 0.5f);
  air.step(3);
  EXPECT_TRUE(a.m->isAirborne);
  EXPECT_EQ(a.m->wheeliePower, 0.0f);
  EXPECT_EQ(a.body->angularDrag(), 1.0f);
}

TEST(MotoWheelie, RearLiftOnlyInGearsTwoToFour) {
  const float speedOfGear[] = {0, 3, 7, 12, 17, 22};
  for (int gear = 1; gear <= 5; ++gear) {
    TestWorld w;
    Rig r = rigAt(w, 0.3f);
    r.setSpeed(speedOfGear[gear]);
    w.stepSeconds(0.4f);
    ASSERT_EQ(r.m->engineSettings.currentGear, gear);
    r.m->wheelieInputRear = true;  // its copy stays false under touch controls
    r.setSpeed(speedOfGear[gear]);
    w.step();
    const bool lifts = gear >= 2 && gear <= 4;
    EXPECT_EQ(r.body->angularDrag(), lifts ? 15.0f : 1.0f) << "gear " << gear;
    EXPECT_EQ(r.m->wheeliePower, lifts ? gear * 60.0f : 0.0f) << "gear " << gear;
    if (lifts) {
      EXPECT_GT(Vec3::dot(r.body->angularVelocity(), r.root->transform().right()), 0.1f) << "nose down";
    }
  }
}

TEST(MotoSideways, DampsTheSlideOfAWheelNearTheGround) {
  struct Case {
    float height, staticFriction, dynamicFriction, keep;
  };
  // The ray from the wheel centre must be shorter than 0.5; a friction sum s keeps 1 / s of
  // the sideways speed each step, nothing below a sum of 1.
  const Case cases[] = {{0.45f, 1, 1, 0.5f}, {0.45f, 0.4f, 0.3f, 1}, {0.45f, 2, 2, 0.25f}, {0.55f, 1, 1, 1}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = rigAt(w, 3.0f);
    r.front->transform().setPosition({3, c.height, 0});
    r.m->wheelFrictionSettings.fFriction = {c.staticFriction, c.dynamicFriction};
    w.step();
    r.frontBody->setVelocity({1, 0, 2});
    w.step();
    EXPECT_NEAR(r.frontBody->velocity().x, c.keep, 1e-4f) << "height " << c.height;
    EXPECT_NEAR(r.frontBody->velocity().z, 2, 1e-4f);
  }
}

}  // namespace
