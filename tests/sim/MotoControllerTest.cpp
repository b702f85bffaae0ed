// The controller's rules, checked on a bare rig whose forces and states can be worked out by
// hand (see SimRig.hpp): gears, the readout, the centre of mass, drive and brake, the shift
// pause, the set-up and the keyboard path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SimRig.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/ui/Text.hpp"
#include "sim/MotoController.hpp"

namespace {

using platform::Vec3;
using simtest::makeRig;
using simtest::Rig;
using simtest::RigOptions;
using testing_support::TestWorld;
using TarvoScripts::MotoController;

struct GearCase {
  float speed;
  int gear;
  float ratio;
};

TEST(MotoGear, FollowsSpeedBandsOfFiveUnits) {
  // n = 5: band k covers (k - 1) * 5 .. k * 5; the top gear has no upper end.
  const GearCase cases[] = {{0, 1, 0}, {4, 1, 0.8f}, {5, 2, 0}, {7, 2, 0.4f}, {22, 5, 0.4f}, {25, 5, 1}, {30, 5, 1}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = makeRig(w);
    r.setSpeed(c.speed);
    w.step();
    EXPECT_EQ(r.m->computedGear, c.gear) << "speed " << c.speed;
    EXPECT_NEAR(r.m->engineSettings.gearRatio, c.ratio, 1e-5f) << "speed " << c.speed;
  }
}

TEST(MotoGear, UndefinedBandsGiveGearZero) {
  int gear = 3;
  float ratio = 0.5f;
  MotoController::computeGear(10, 0, gear, ratio);  // q = 10 / 0: infinite
  EXPECT_EQ(gear, 0);
  MotoController::computeGear(0, 0, gear, ratio);  // 0 / 0
  EXPECT_EQ(gear, 0);
  EXPECT_FALSE(std::isnan(ratio));
}

struct Readout {
  platform::Text* text;
  platform::GameObject* stunts;
  platform::GameObject* leave;
};

Readout addReadout(TestWorld& w, MotoController& m) {
  auto& label = w.scene().createObject("Readout").addComponent<platform::Text>();
  auto& stunts = w.scene().createObject("Stunts");
  auto& leave = w.scene().createObject("Leave");
  m.textVelocityBike = &label;
  m.botaomanobras = &stunts;
  m.ativaoudesativasair = &leave;
  return {&label, &stunts, &leave};
}

TEST(MotoReadout, ShowsNeutralInGreenBelowOneAndSwapsTheGroups) {
  struct Case {
    float speed;
    std::string text;
    bool white;
  };
  // The gear shown is the previous step's: the first step still has gear 0.
  const Case cases[] = {{0, "N", false}, {0.99f, "N", false}, {1.0f, "1  KM[0]", true}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = makeRig(w);
    Readout ro = addReadout(w, *r.m);
    r.setSpeed(c.speed);
    w.step();
    EXPECT_EQ(ro.text->text, c.text) << "speed " << c.speed;
    EXPECT_EQ(ro.text->color, c.white ? platform::Color(1, 1, 1, 1) : platform::Color(0, 1, 0, 1));
    EXPECT_EQ(ro.stunts->activeSelf(), c.white);
    EXPECT_EQ(ro.leave->activeSelf(), !c.white);
  }
}

TEST(MotoReadout, ShowsRoundedSpeedWithThePreviousStepsGear) {
  TestWorld w;
  Rig r = makeRig(w);
  Readout ro = addReadout(w, *r.m);
  r.setSpeed(12);  // gear 3
  w.step(3);
  EXPECT_EQ(ro.text->text, "12  KM[3]");
  r.setSpeed(37.4f);  // gear 5 from this step on; the readout still shows 3
  w.step();
  EXPECT_EQ(ro.text->text, "37  KM[3]");
  EXPECT_EQ(r.m->computedGear, 5);
  w.step();
  EXPECT_EQ(ro.text->text, "37  KM[5]");
}

TEST(MotoShift, GearChangeCutsRearTorqueForAboutAPause) {
  TestWorld w;
  Rig r = makeRig(w);
  simtest::hold(*r.m, 2, 1);
  r.setSpeed(3);
  w.stepSeconds(0.5f);
  ASSERT_EQ(r.m->engineSettings.currentGear, 1);
  ASSERT_TRUE(r.m->gearEngaged);
  const Vec3 axis = r.root->transform().right();
  auto spin = [&] { return Vec3::dot(r.rearBody->angularVelocity(), axis); };
  float before = spin();
  w.step();
  EXPECT_GT(spin() - before, 0.01f) << "gear 1 drives the rear wheel";

  r.setSpeed(7);  // into gear 2: the check of the next step starts the pause
  int pausedSteps = 0, driven = 0;
  for (int i = 0; i < 25; ++i) {
    r.setSpeed(7);
    before = spin();
    w.step();
    const float gain = spin() - before;
    if (r.m->engineSettings.currentGear == 0) {
      ++pausedSteps;
      EXPECT_FLOAT_EQ(gain, 0.0f) << "no torque during the pause, step " << i;
    } else if (pausedSteps > 0) {
      ++driven;
      EXPECT_EQ(r.m->engineSettings.currentGear, 2);
      EXPECT_GT(gain, 0.01f);
    }
  }
  const float paused = static_cast<float>(pausedSteps) * w.dt();
  EXPECT_GE(paused, 0.15f - 1e-4f);
  EXPECT_LE(paused, 0.15f + 2 * w.dt());
  EXPECT_GT(driven, 0) << "the torque comes back after the pause";
}

// Watches the gear each physics step uses (it runs after the controller's step) and keeps the
// chassis at 3 units/s, then, from step `switchAt` on, at 7 (into gear 2).
struct ShiftProbe : platform::Component {
  MotoController* m = nullptr;
  platform::RigidBody* body = nullptr;
  int steps = 0, switchAt = 0, neutralSteps = 0;
  void onFixedUpdate() override {
    ++steps;
    if (steps > switchAt && m->engineSettings.currentGear == 0) ++neutralSteps;
    body->setVelocity(m->transform().forward() * (steps >= switchAt ? 7.0f : 3.0f));
  }
};

class MotoShiftAtFrameRate : public testing::TestWithParam<int> {};

// The pause is started inside a physics step; it must last its 0.15 s of game time from that
// step at any frame rate, wherever in its frame that step falls.
TEST_P(MotoShiftAtFrameRate, PauseLastsItsTimeFromTheStepThatStartsIt) {
  const float frame = 1.0f / static_cast<float>(GetParam());
  for (int phase = 0; phase < 6; ++phase) {
    SCOPED_TRACE(phase);
    TestWorld w;
    Rig r = makeRig(w);
    simtest::hold(*r.m, 2, 1);
    auto& probe = r.root->addComponent<ShiftProbe>();
    probe.m = r.m;
    probe.body = r.body;
    probe.switchAt = 30 + phase;  // 0.6 s in gear 1 first
    for (float t = 0; t < 1.6f; t += frame) w.world().frame(frame);
    ASSERT_EQ(r.m->engineSettings.currentGear, 2);
    const float paused = static_cast<float>(probe.neutralSteps) * w.dt();
    EXPECT_GE(paused, 0.15f - 1e-4f);
    // The sequence resumes with the frame, after that frame's steps.
    EXPECT_LE(paused, 0.15f + frame + w.dt() + 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, MotoShiftAtFrameRate, testing::Values(20, 25, 50, 60));

TEST(MotoShift, StartUpShiftsIntoFirstOnTheSecondStep) {
  TestWorld w;
  Rig r = makeRig(w);
  r.m->engineSettings.currentGear = 4;  // a scene value survives the first step
  w.step();
  EXPECT_EQ(r.m->computedGear, 1);
  EXPECT_EQ(r.m->engineSettings.currentGear, 4);
  w.step();
  EXPECT_EQ(r.m->engineSettings.currentGear, 0);
  EXPECT_FALSE(r.m->gearEngaged);
  w.stepSeconds(0.3f);
  EXPECT_EQ(r.m->engineSettings.currentGear, 1);
}

TEST(MotoCenterOfMass, ThrottleWithoutSteeringShiftsItForward) {
  struct Case {
    float speed, raw, steer, shift;
  };
  // gearRatio 0 (band bottom) gives 1, gearRatio 1 (top gear past 25) gives 0.5.
  const Case cases[] = {{5, 2, 0, 1.0f},  {7.5f, 2, 0, 0.75f}, {30, 2, 0, 0.5f},
                        {5, 2, 0.1f, 0}, {5, 0, 0, 0},        {5, -2, 0, 0}};
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = makeRig(w);
    simtest::hold(*r.m, c.raw, c.raw > 0 ? 1.0f : (c.raw < 0 ? -1.0f : 0.0f));
    r.m->customSteerAxis = c.steer;
    r.setSpeed(c.speed);
    w.step(2);  // the shift uses the previous step's gear ratio
    const Vec3 com = r.body->centerOfMass();
    const Vec3 expected = r.m->centerOfMassOffset + Vec3{0, 0, c.shift};
    EXPECT_NEAR(com.z, expected.z, 1e-4f) << "speed " << c.speed << " raw " << c.raw << " steer " << c.steer;
    EXPECT_NEAR(com.y, expected.y, 1e-5f);
  }
}

TEST(MotoCenterOfMass, StartsBelowTheOriginUntilTheFirstStep) {
  TestWorld w;
  Rig r = makeRig(w);
  w.world().scene().flushLifecycle();
  w.world().scene().runStarts();
  EXPECT_NEAR(r.body->centerOfMass().y, -0.4f, 1e-6f);
}

TEST(MotoDrive, ForcesAlongForwardFollowTheThrottleRules) {
  // accelerationCurve(t) = 100 + 100 t: 50 at the throttle axis -0.5, 100 at gear ratio 0.
  struct Case {
    const char* what;
    float forward;  // chassis speed along its forward axis
    float raw, axis;
    float force;  // expected net force along forward, N
  };
  const Case cases[] = {
      {"drive at the band bottom", 5, 2, 1, 100},
      {"brake above the reversing speed", 10, -2, -0.5f, 50 * -2.0f},
      {"push and brake together below it", 1, -2, -0.5f, 50 * (-0.5f - 2.0f)},
      {"push only while rolling backwards", -1, -2, -0.5f, 50 * -0.5f},
      {"nothing without throttle", 3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TestWorld w;
    Rig r = makeRig(w);
    r.m->engineSettings.accelerationCurve = platform::Curve::linear(-1, 0, 1, 200);
    simtest::hold(*r.m, c.raw, c.axis);
    r.setSpeed(c.forward);
    w.step();  // the gear ratio the drive reads comes from this first step
    r.setSpeed(c.forward);
    w.step();
    const float dv = Vec3::dot(r.body->velocity(), r.root->transform().forward()) - c.forward;
    EXPECT_NEAR(dv * 100.0f / w.dt(), c.force, 0.5f) << c.what;
    EXPECT_EQ(r.m->isReversing, c.forward < 0) << c.what;
  }
}

TEST(MotoSetup, KeepsOnlyTheYawItWasPlacedWith) {
  TestWorld w;
  RigOptions o;
  o.rotation = platform::Quat::euler(10, 35, 20);
  Rig r = makeRig(w, o);
  w.step();
  const Vec3 e = r.root->transform().eulerAngles();
  EXPECT_NEAR(platform::deltaAngle(e.x, 0), 0, 1e-3f);
  EXPECT_NEAR(e.y, 35, 1e-3f);
  EXPECT_NEAR(platform::deltaAngle(e.z, 0), 0, 1e-3f);
}

TEST(MotoSetup, CollectsBodiesAndLiftsTheSpinLimits) {
  TestWorld w;
  Rig r = makeRig(w);
  w.step();
  EXPECT_EQ(r.m->rb.get(), r.body);
  EXPECT_EQ(r.m->fWheelRb.get(), r.frontBody);
  EXPECT_EQ(r.m->rWheelRb.get(), r.rearBody);
  for (auto* b : {r.body, r.frontBody, r.rearBody}) EXPECT_EQ(b->maxAngularVelocity(), platform::kInfinity);
  EXPECT_EQ(r.m->currentTopSpeed, 33.0f);
  r.setSpeed(40);
  w.step(5);
  EXPECT_GT(r.m->currentSpeed, 39.0f) << "the top speed caps nothing";
  EXPECT_EQ(r.m->currentTopSpeed, 33.0f);
}

TEST(MotoSetup, SecondFrontPairNeedsBothReferences) {
  for (int which = 0; which < 3; ++which) {
    TestWorld w;
    Rig r = makeRig(w);
    auto& visual = w.scene().createObject("SecondVisual");
    w.scene().createObject("Rim", &visual);
    auto& physics = w.scene().createObject("SecondPhysics");
    physics.transform().setPosition({5, 50, 5});
    simtest::freeBody(physics, 5);
    physics.addComponent<platform::ConfigurableJoint>();
    if (which != 1) r.m->motoGeometry.secondaryFVisualWheel = &visual;
    if (which != 0) r.m->motoGeometry.secondaryFPhysicsWheel = &physics;
    r.m->customSteerAxis = 0.5f;
    w.step(3);
    const bool both = which == 2;
    EXPECT_EQ(static_cast<bool>(r.m->secondaryFWheelRb), both) << which;
    EXPECT_EQ(static_cast<bool>(r.m->secondaryFWheelJoint), both) << which;
    // Only a complete pair is steered and shown at its physics wheel.
    const bool steered = platform::Quat::angle(physics.transform().rotation(), platform::Quat::identity()) > 1;
    EXPECT_EQ(steered, both) << which;
    EXPECT_EQ(Vec3::distance(visual.transform().position(), physics.transform().position()) < 1e-3f, both) << which;
  }
}

TEST(MotoKeyboard, ReadsTheAxesUnlessTouchControlsAreFitted) {
  for (bool touch : {false, true}) {
    TestWorld w;
    RigOptions o;
    o.touchControls = touch;
    Rig r = makeRig(w, o);
    w.press("Up");
    w.press("Right");
    w.press("Left Shift");
    w.step();
    const MotoController& m = *r.m;
    if (touch) {
      EXPECT_EQ(m.rawCustomAccelerationAxis, 0) << "touch controls own the inputs";
      EXPECT_FALSE(m.wheelieInput);
      continue;
    }
    EXPECT_EQ(m.rawCustomAccelerationAxis, 1);
    EXPECT_NEAR(m.customAccelerationAxis, w.dt(), 1e-6f);
    EXPECT_NEAR(m.customSteerAxis, 3 * w.dt(), 1e-6f);  // steerControls.x = 3 per second
    EXPECT_NEAR(m.customLeanAxis, m.customSteerAxis, 1e-7f);
    EXPECT_TRUE(m.wheelieInput);
    EXPECT_EQ(m.wheelieInput, m.wheelieInputCopy) << "one key feeds both: no keyboard wheelie";
    w.release("Right");
    w.step(20);
    EXPECT_EQ(m.customSteerAxis, 0) << "gravity brings the steering back to exactly 0";
  }
}

}  // namespace
