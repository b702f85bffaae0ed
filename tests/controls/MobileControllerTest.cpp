/*
 * Drives the touch controls and checks the inputs they write to the MotoController. The bike has
 * no bodies, so nothing but the controls moves its axes and the expected values can be worked out
 * by hand. A test calls build() with a stored mode, presses buttons or sets the stick, runs a
 * frame, and reads the axes and wheelie flags. Mode 0 steers by buttons and mode 1 by the stick,
 * while throttle and wheelie buttons work in either. The rig's steerControls give sensitivity 3
 * and gravity 5, on which the steering numbers rest.
 */
#include <gtest/gtest.h>

#include "controls/MobileController.hpp"
#include "controls/MobileController0.hpp"
#include "controls/RidingJoystick.hpp"
#include "controls/ControlsFixture.hpp"
#include "platform/core/Log.hpp"

using controls_test::press;
using controls_test::release;
using TarvoScripts::MobileButtonHandler;
using TarvoScripts::MobileController;

namespace {

// The touch controls on the bike with the six riding buttons and a settable stick.
struct TouchControls : controls_test::ControlsWorld {
  MobileButtonHandler *forward{}, *backward{}, *left{}, *right{}, *wheelie{}, *wheelierear{};
  controls_test::SetStick<RidingJoystick>* stick = nullptr;
  MobileController* controls = nullptr;

  // A negative mode leaves the key out of the store, as on a first launch. The buttons are
  // assigned before the first frame, but the bike's MotoController and the stick are left for the
  // controls to find.
  void build(int storedMode) {
    if (storedMode >= 0) store->setInt("idselectController", storedMode);
    forward = &button("Acelerar", 1);
    backward = &button("Freio", -1);
    left = &button("Esquerda", -1);
    right = &button("Direita", 1);
    wheelie = &button("Empinar", 1);
    wheelierear = &button("Traseira", 1);
    stick = &world.scene().createObject("Joystick").addComponent<controls_test::SetStick<RidingJoystick>>();
    controls = &bike->addComponent<MobileController>();
    controls->forward = forward;
    controls->backward = backward;
    controls->left = left;
    controls->right = right;
    controls->wheelie = wheelie;
    controls->wheelierear = wheelierear;
    world.frame(0.0f);  // first enable, no physics step
  }
};

TEST_F(TouchControls, FirstEnableLoadsTheModeFindsItsPartsAndAsksFor60Fps) {
  build(1);
  EXPECT_EQ(controls->selectController, 1);
  EXPECT_EQ(controls->motoController.get(), moto);
  EXPECT_EQ(controls->fixedJoystick.get(), stick);
  EXPECT_EQ(world.time().targetFrameRate, 60);
  // The key changes after the mode was loaded, and a running MobileController keeps the mode it
  // has.
  store->setInt("idselectController", 0);  // read only at first enable
  world.frame(0.02f);
  EXPECT_EQ(controls->selectController, 1);
}

TEST_F(TouchControls, AbsentModeKeyMeansButtons) {
  build(-1);
  EXPECT_EQ(controls->selectController, 0);
}

TEST_F(TouchControls, StickDeflectionBelowHalfGivesNoSteering) {
  build(1);
  // Per physics step, one step per 0.02 s frame: sensitivity 3, gravity 5.
  struct Case {
    float h, start, expected;
  };
  // The cases fit twice the deflection cut to a whole number: 0.45 gives 0, 0.5 and 0.99 give 1,
  // 1.0 gives 2. That number x 2 x 3 x 0.02 is the step, so 0.5 moves the axis by 0.12 and full
  // deflection by 0.24. From 0.95 a full step would reach 1.19 and is held at 1.
  const Case cases[] = {
      {0.45f, 0.0f, 0.0f},                  // truncates to 0: no input
      {0.45f, 0.3f, 0.3f - 5 * 0.02f},      // and the axis falls back by gravity
      {0.5f, 0.0f, 2 * 3 * 0.02f},          // from 0.5: 2 x sensitivity x frame time
      {0.99f, 0.0f, 2 * 3 * 0.02f},
      {1.0f, 0.0f, 4 * 3 * 0.02f},          // full deflection: twice as fast
      {-0.5f, 0.0f, -2 * 3 * 0.02f},
      {-1.0f, 0.9f, 0.9f - 4 * 3 * 0.02f},  // turning back passes through without gravity
      {1.0f, 0.95f, 1.0f},                  // limited to -1..1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h " << c.h << " from " << c.start);
    stick->set(c.h, 0);
    // Both axes are set for each case, so no case depends on where the one before it ended.
    moto->customSteerAxis = moto->customLeanAxis = c.start;
    world.frame(0.02f);
    EXPECT_NEAR(moto->customSteerAxis, c.expected, 1e-5f);
    EXPECT_NEAR(moto->customLeanAxis, c.expected, 1e-5f);
  }
}

TEST_F(TouchControls, AxesMoveByTheFrameTimeOncePerPhysicsStep) {
  build(0);
  press(*right);
  world.frame(0.04f);  // two physics steps, each moving by 2 x 3 x 0.04
  // The frame holds two steps of 0.02 s, but each moves by the whole frame time of 0.04: 0.24
  // twice makes 0.48, not 0.24.
  EXPECT_NEAR(moto->customSteerAxis, 2 * (2 * 3 * 0.04f), 1e-5f);
}

TEST_F(TouchControls, SteeringButtonsInButtonMode) {
  build(0);
  press(*left);
  world.frame(0.02f);
  EXPECT_NEAR(moto->customSteerAxis, -2 * 3 * 0.02f, 1e-5f);
  EXPECT_NEAR(moto->customLeanAxis, -2 * 3 * 0.02f, 1e-5f);
  press(*right);  // both held: no input, back toward 0 by gravity
  world.frame(0.02f);
  // Left alone took the axis to -0.12. With both held, gravity brings it back by 5 x 0.02 = 0.1,
  // to -0.02.
  EXPECT_NEAR(moto->customSteerAxis, -(2 * 3 * 0.02f - 5 * 0.02f), 1e-5f);
  stick->set(1.0f, 0.0f);  // the stick does not steer in button mode
  release(*left);
  release(*right);
  // The axis starts from 0 so that gravity has nothing to pull back, and any movement could only
  // come from the stick.
  moto->customSteerAxis = 0;
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->customSteerAxis, 0.0f);
}

TEST_F(TouchControls, ThrottleAndBrakeTogetherCancelAndTheAxisDriftsBack) {
  build(0);
  press(*forward);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 2.0f);
  EXPECT_NEAR(moto->customAccelerationAxis, 2 * 0.02f, 1e-6f);
  // Ten frames at 0.04 bring the axis to 0.4. With the brake held too, the raw value is 0 and the
  // axis falls by 0.02 to 0.38, half the rate at which it rose.
  for (int i = 0; i < 9; ++i) world.frame(0.02f);
  EXPECT_NEAR(moto->customAccelerationAxis, 20 * 0.02f, 1e-5f);
  press(*backward);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 0.0f);
  EXPECT_NEAR(moto->customAccelerationAxis, 20 * 0.02f - 0.02f, 1e-5f);
  release(*forward);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, -2.0f);
  release(*backward);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 0.0f);
}

TEST_F(TouchControls, StickPulledDownLiftsTheFrontUnlessTheWheelieButtonIsHeldToo) {
  build(1);
  // The log memory outlives a test, so messages from earlier tests are dropped before looking for
  // one.
  platform::log::memory().clear();
  // The front wheel lifts when exactly one of the two flags is set and the throttle is held (raw
  // value 2, above 1). Two set flags are equal and cancel out.
  auto frontWheelie = [&] { return moto->wheelieInput != moto->wheelieInputCopy && moto->rawCustomAccelerationAxis > 1; };
  press(*forward);
  stick->onPointerDown(platform::PointerEvent{});  // finds the bike at once
  EXPECT_EQ(stick->bikeController.get(), moto);
  // -0.95 is far enough down to set the copy flag, while -0.85 further on is not, so the limit
  // lies between them.
  stick->set(0.0f, -0.95f);
  world.frame(0.02f);
  EXPECT_TRUE(moto->wheelieInputCopy);
  EXPECT_FALSE(moto->wheelieInput);
  EXPECT_TRUE(frontWheelie());
  EXPECT_TRUE(platform::log::memory().contains("Valor menor"));

  press(*wheelie);  // both sources: they cancel
  world.frame(0.02f);
  EXPECT_TRUE(moto->wheelieInput);
  EXPECT_FALSE(frontWheelie());
  release(*wheelie);

  stick->set(0.0f, -0.85f);  // not far enough down, but the copy flag stays until release
  world.frame(0.02f);
  EXPECT_TRUE(frontWheelie());
  // Releasing the stick clears the flag at once, before another frame. The throttle is still held,
  // so the wheelie ends because of the flags alone.
  stick->onPointerUp(platform::PointerEvent{});
  EXPECT_FALSE(moto->wheelieInputCopy);
  EXPECT_EQ(stick->horizontal(), 0.0f);
  world.frame(0.02f);
  EXPECT_FALSE(frontWheelie());
}

TEST_F(TouchControls, StickReleasedWhileTheBikeIsSwitchedOffStillClearsTheWheelie) {
  build(1);
  // The stick must find a disabled MotoController as well. Otherwise the copy flag would stay set
  // and lift the front wheel once the bike is switched on again.
  moto->setEnabled(false);  // parked or crashed
  stick->onPointerDown(platform::PointerEvent{});
  EXPECT_EQ(stick->bikeController.get(), moto);
  moto->wheelieInputCopy = true;
  stick->onPointerUp(platform::PointerEvent{});
  EXPECT_FALSE(moto->wheelieInputCopy);
}

TEST_F(TouchControls, UnknownModeCannotSteerButThrottleAndWheeliesWork) {
  build(2);
  stick->set(1.0f, 0.0f);
  press(*right);
  press(*forward);
  press(*wheelie);
  press(*wheelierear);
  // Starting from 0.25 tells an axis left alone from one without input: gravity would have brought
  // it down to 0.15.
  moto->customSteerAxis = 0.25f;
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->customSteerAxis, 0.25f);  // not written at all
  EXPECT_FLOAT_EQ(moto->customLeanAxis, 0.0f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 2.0f);
  EXPECT_TRUE(moto->wheelieInput);
  EXPECT_TRUE(moto->wheelieInputRear);
  // The rear flag follows its button from frame to frame, so letting go is enough to clear it.
  release(*wheelierear);
  world.frame(0.02f);
  EXPECT_FALSE(moto->wheelieInputRear);
}

TEST_F(TouchControls, SensitivityDrivesTheSmoothedHorizontal) {
  build(1);
  // The smoothed value moves toward the stick by at most steerSpeed x frame time, here 0.1: 0.1,
  // 0.2, then 0.3. With the stick thrown to -1 it goes back one step to 0.2 and does not jump.
  controls->DefinirSensibilidade(5.0f);
  EXPECT_FLOAT_EQ(controls->steerSpeed, 5.0f);
  stick->set(0.3f, 0.0f);
  world.frame(0.02f);
  EXPECT_NEAR(controls->smoothedHorizontal, 5.0f * 0.02f, 1e-6f);
  world.frame(0.02f);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(controls->smoothedHorizontal, 0.3f);  // takes h once closer than a step
  stick->set(-1.0f, 0.0f);
  world.frame(0.02f);
  EXPECT_NEAR(controls->smoothedHorizontal, 0.3f - 0.1f, 1e-6f);
}

TEST_F(TouchControls, MissingPartsDoNothing) {
  build(1);
  world.scene().destroy(stick->gameObject());
  world.scene().destroy(forward->gameObject());
  world.frame(0.02f);
  moto->customSteerAxis = 0.5f;
  world.frame(0.02f);  // stick mode without a stick: no steering written
  EXPECT_FLOAT_EQ(moto->customSteerAxis, 0.5f);
  press(*backward);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, -2.0f);  // a missing button counts as released
  // The controls sit on the bike and go with it. The two frames after this have no checks of their
  // own: they only have to run through with the buttons still in the scene. moto and controls must
  // not be used from here on.
  world.scene().destroy(*bike);
  world.frame(0.02f);
  world.frame(0.02f);
}

TEST_F(TouchControls, AHiddenButtonLetsGo) {
  build(0);
  press(*forward);
  EXPECT_EQ(forward->buttonPressed, 1);
  forward->gameObject().setActive(false);  // hidden while held: no pointer up can reach it
  // Checked before a frame runs, because hiding the button has to release it right away. Otherwise
  // the throttle would stay on with no finger on it.
  EXPECT_EQ(forward->buttonPressed, 0);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 0.0f);
}

TEST_F(TouchControls, StickFindsTheBikeLaterAndReleasingOrHidingItClearsTheCopy) {
  build(1);
  platform::log::memory().clear();
  EXPECT_FALSE(stick->bikeController);
  // The bike is found at about 1.5 s: 74 frames make 1.48 s and the next two 1.52 s. The second
  // extra frame leaves room for rounding in the summed time.
  for (int i = 0; i < 74; ++i) world.frame(0.02f);  // 1.48 s
  EXPECT_FALSE(stick->bikeController);
  world.frame(0.02f);
  world.frame(0.02f);
  EXPECT_EQ(stick->bikeController.get(), moto);
  // One message means the search ran once and was not repeated on the frame after it.
  EXPECT_EQ(platform::log::memory().count("Carregar......##########"), 1);

  platform::PointerEvent finger;
  finger.pointerId = 3;
  stick->onPointerDown(finger);
  moto->wheelieInputCopy = true;
  // Hiding the stick under a finger has to do the work of a pointer up: clear the copy flag and
  // forget the pointer, so that a later touch can take the stick.
  stick->gameObject().setActive(false);
  EXPECT_FALSE(moto->wheelieInputCopy);
  EXPECT_EQ(stick->pointerId(), platform::Joystick::kNoPointer);
}

// The reduced controls: buttons only, and its wheelie button alone lifts the front wheel.
TEST_F(TouchControls, ReducedControlsNeverWriteTheCopyFlags) {
  // build() is not called, so no MobileController is on the bike to write the same inputs. For the
  // same reason the frame rate stays at -1, where the full controls would set 60.
  auto& fwd = button("Acelerar", 1);
  auto& lft = button("Esquerda", -1);
  auto& whl = button("Empinar", 1);
  auto& reduced = bike->addComponent<TarvoScripts::MobileController0>();
  reduced.forward = &fwd;
  reduced.left = &lft;
  reduced.wheelie = &whl;
  world.frame(0.0f);
  EXPECT_EQ(reduced.motoController.get(), moto);
  EXPECT_EQ(world.time().targetFrameRate, -1);
  press(fwd);
  press(lft);
  press(whl);
  // With the copy flag false, wheelieInput alone makes the two flags differ, which is the
  // condition for lifting the front wheel.
  moto->wheelieInputCopy = false;
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(moto->rawCustomAccelerationAxis, 2.0f);
  EXPECT_NEAR(moto->customAccelerationAxis, 2 * 0.02f, 1e-6f);
  EXPECT_NEAR(moto->customSteerAxis, -2 * 3 * 0.02f, 1e-6f);
  EXPECT_NEAR(moto->customLeanAxis, -2 * 3 * 0.02f, 1e-6f);
  EXPECT_TRUE(moto->wheelieInput);
  EXPECT_FALSE(moto->wheelieInputCopy);
}

}  // namespace
