/*
 * Checks how the behaviour manager picks which behaviour runs, using probes that count the calls
 * they receive. A subscribed behaviour runs while it is in control, overriding ones run in its
 * place, and a temporary lock puts the one in control back ahead of them. Sprinting, the grounded
 * test and the manager without a camera are covered too. The probes are compared by behaviour
 * code, so each needs a type of its own.
 */
#include <gtest/gtest.h>

#include "onfoot/OnFootFixture.hpp"

namespace onfoot_test {
namespace {

// Behaviours that count what the manager calls on them.
template <int N>
struct Probe : GenericBehaviour {
  int fixed = 0, late = 0, overridden = 0;
  // The number N makes every probe a separate type, and the code is derived from the type, so
  // Walker and Flyer get different codes.
  Probe() { behaviourCode = codeOf<Probe<N>>(); }
  void LocalFixedUpdate() override { ++fixed; }
  void LocalLateUpdate() override { ++late; }
  void OnOverride() override { ++overridden; }
  void allowSprint(bool on) { sprintAllowed = on; }
};
using Walker = Probe<0>;
using Flyer = Probe<1>;
using Swimmer = Probe<2>;
using Aimer = Probe<3>;

struct Manager : OnFootWorld {
  Character c = makeCharacter(scene(), {0, 0, 0}, false);
  Walker& walker = c.root->addComponent<Walker>();
  Flyer& flyer = c.root->addComponent<Flyer>();
  Swimmer& swimmer = c.root->addComponent<Swimmer>();
  // Left unsubscribed on purpose: it can act only as an override, which the sprint test relies on.
  Aimer& aimer = c.root->addComponent<Aimer>();
  BasicBehaviourMobile& m = *c.manager;

  Manager() {
    makeGround();
    // Runs before anything is subscribed, so the probes' counters are still at 0 when a test
    // begins.
    frame();
    m.SubscribeBehaviour(&walker);
    m.SubscribeBehaviour(&flyer);
    m.SubscribeBehaviour(&swimmer);
    m.RegisterDefaultBehaviour(walker.GetBehaviourCode());
  }
};

TEST_F(Manager, BehaviourCodesArePositiveAndDistinctPerClass) {
  EXPECT_GT(walker.GetBehaviourCode(), 0);
  EXPECT_NE(walker.GetBehaviourCode(), flyer.GetBehaviourCode());
  // A second object of the same class has the same code, so a code identifies the class and not
  // the instance.
  EXPECT_EQ(Walker().GetBehaviourCode(), walker.GetBehaviourCode());
  EXPECT_NE(MoveBehaviourMobile().GetBehaviourCode(), walker.GetBehaviourCode());
}

TEST_F(Manager, OnlyTheDefaultHandsOverControl) {
  m.RegisterBehaviour(flyer.GetBehaviourCode());
  EXPECT_TRUE(m.IsCurrentBehaviour(flyer.GetBehaviourCode()));
  m.RegisterBehaviour(swimmer.GetBehaviourCode());
  EXPECT_TRUE(m.IsCurrentBehaviour(flyer.GetBehaviourCode())) << "a second non-default behaviour is refused";
  m.UnregisterBehaviour(swimmer.GetBehaviourCode());
  EXPECT_TRUE(m.IsCurrentBehaviour(flyer.GetBehaviourCode())) << "only the one in control can give it back";
  // One frame makes one fixed and one late call on the behaviour in control, which lets the tests
  // compare exact counts.
  frame();
  EXPECT_EQ(flyer.fixed, 1);
  EXPECT_EQ(flyer.late, 1);
  EXPECT_EQ(walker.fixed, 0);
  m.UnregisterBehaviour(flyer.GetBehaviourCode());
  EXPECT_TRUE(m.IsCurrentBehaviour(walker.GetBehaviourCode()));
}

TEST_F(Manager, NoBehaviourInControlTurnsGravityOnAndFacesTheLastDirection) {
  walker.setEnabled(false);
  c.body->setUseGravity(false);
  // The direction points along +x, a heading of 90 degrees. Its height of 0.5 must be dropped, or
  // the character would tilt while turning.
  m.SetLastDirection({1, 0.5f, 0});
  // After 150 steps, 0.94 to the power of 150 is about 0.0001 of the turn, so under 0.01 degrees
  // of the 90 remain.
  frame(150);  // 6 % of the remaining turn per step
  EXPECT_TRUE(c.body->useGravity());
  EXPECT_EQ(walker.fixed, 0);
  EXPECT_NEAR(c.root->transform().eulerAngles().y, 90.0f, 1.0f);
  EXPECT_EQ(m.GetLastDirection().y, 0.0f);
}

TEST_F(Manager, OverridesPreemptUnlessTheLockIsHeld) {
  EXPECT_TRUE(m.OverrideWithBehaviour(&aimer));
  EXPECT_EQ(walker.overridden, 1);
  EXPECT_FALSE(m.OverrideWithBehaviour(&aimer)) << "already overriding";
  // Overrides add up: the second joins the first, which goes on receiving its calls.
  EXPECT_TRUE(m.OverrideWithBehaviour(&swimmer));
  EXPECT_EQ(walker.overridden, 1) << "only the first override tells the behaviour in control";
  frame();
  EXPECT_EQ(walker.fixed, 0);
  EXPECT_EQ(aimer.fixed, 1);
  EXPECT_EQ(aimer.late, 1);

  // The lock belongs to the behaviour whose code was given, and another can neither take nor
  // release it.
  m.LockTempBehaviour(walker.GetBehaviourCode());
  m.LockTempBehaviour(flyer.GetBehaviourCode());  // already locked: refused
  frame();
  EXPECT_EQ(walker.fixed, 1) << "the lock beats the override";
  EXPECT_EQ(walker.late, 1);
  EXPECT_EQ(aimer.fixed, 1);
  m.UnlockTempBehaviour(flyer.GetBehaviourCode());  // not the owner: nothing
  EXPECT_TRUE(m.GetTempLockStatus());
  m.UnlockTempBehaviour(walker.GetBehaviourCode());
  frame();
  EXPECT_EQ(walker.fixed, 1);
  // The override was only suspended by the lock and resumes without being requested again.
  EXPECT_EQ(aimer.fixed, 2);

  // Revoking reports whether the behaviour was overriding, so the second call returns false. The
  // other override is untouched.
  EXPECT_TRUE(m.RevokeOverridingBehaviour(&aimer));
  EXPECT_FALSE(m.RevokeOverridingBehaviour(&aimer));
  EXPECT_TRUE(m.IsOverriding(&swimmer));
  EXPECT_FALSE(m.IsOverriding(&aimer));
}

TEST_F(Manager, TempLockStatus) {
  const int w = walker.GetBehaviourCode(), f = flyer.GetBehaviourCode();
  EXPECT_FALSE(m.GetTempLockStatus());
  EXPECT_FALSE(m.GetTempLockStatus(w));
  m.LockTempBehaviour(w);
  EXPECT_TRUE(m.GetTempLockStatus());
  // With a code, the question becomes "is someone else holding the lock?", so the owner gets false
  // and the others true.
  EXPECT_FALSE(m.GetTempLockStatus(w)) << "the owner itself is not locked out";
  EXPECT_TRUE(m.GetTempLockStatus(f));
}

TEST_F(Manager, SprintNeedsMovementAndEveryBehavioursConsent) {
  VirtualButton& sprint = makeButton("Sprint");
  VirtualAnalog& stick = makeStick("Horizontal", "Vertical");
  frame();
  pressButton(sprint);
  frame();
  EXPECT_FALSE(m.IsSprinting()) << "standing still";
  holdStick(stick, {0, 1});
  frame();
  EXPECT_TRUE(m.IsSprinting());
  EXPECT_EQ(c.camera->targetFieldOfView(), 100.0f);
  // The answer changes without a frame in between, because consent is asked for at the moment of
  // the call. Being subscribed is enough; the swimmer is not in control.
  swimmer.allowSprint(false);
  EXPECT_FALSE(m.IsSprinting()) << "a subscribed behaviour disallows it";
  swimmer.allowSprint(true);
  // An unsubscribed behaviour has a say only while it overrides, so its refusal takes effect with
  // the next line.
  aimer.allowSprint(false);
  m.OverrideWithBehaviour(&aimer);
  EXPECT_FALSE(m.IsSprinting()) << "an overriding behaviour disallows it";
  m.RevokeOverridingBehaviour(&aimer);
  EXPECT_TRUE(m.IsSprinting());

  // The sprint view is requested every frame while sprinting...
  c.camera->SetFOV(70);
  frame();
  EXPECT_EQ(c.camera->targetFieldOfView(), 100.0f);
  // ...and reset once on release.
  releaseButton(sprint);
  frame();
  EXPECT_EQ(c.camera->targetFieldOfView(), 60.0f);
  // This value must survive, since a reset on every frame would fight other code that sets the
  // view.
  c.camera->SetFOV(70);
  frame();
  EXPECT_EQ(c.camera->targetFieldOfView(), 70.0f);
}

TEST_F(Manager, GroundedWithinATolerance) {
  struct Case {
    float feet;  // height of the character's feet above the ground, metres
    bool grounded;
  };
  // The tolerance lies between 0.15 m and 0.3 m, so small gaps under the feet still count as
  // standing.
  const Case cases[] = {{0.0f, true}, {0.15f, true}, {0.3f, false}, {2.0f, false}};
  // A kinematic body is not moved by gravity, so the feet stay at the height under test.
  c.body->setIsKinematic(true);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.feet);
    c.root->transform().setPosition({0, k.feet, 0});
    frame();
    EXPECT_EQ(m.IsGrounded(), k.grounded);
    EXPECT_EQ(m.GetAnim()->GetBool("Grounded"), k.grounded);
  }
}

TEST_F(Manager, WithoutTheCameraTheManagerIsUnusable) {
  // Has a body, a capsule and the manager, so the camera is what it lacks. The fixture's own
  // manager must not be affected.
  GameObject& g = scene().createObject("Sem câmera");
  g.addComponent<platform::RigidBody>();
  g.addComponent<platform::CapsuleCollider>();
  auto& lone = g.addComponent<BasicBehaviourMobile>();
  frame(2);
  EXPECT_FALSE(lone.usable());
  EXPECT_TRUE(m.usable());
}

}  // namespace
}  // namespace onfoot_test
