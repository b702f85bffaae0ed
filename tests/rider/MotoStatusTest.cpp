// The rider status on the street bike standing on flat ground: crash detection, the crash
// timeline with and without crash colliders, the template's scale, parking and mounting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "ads/AdManager.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/scene/Transform.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;
using TarvoScripts::MotoController;
using TarvoScripts::MotoStatus;

// Only relativeVelocity is filled in; the other fields keep the defaults of a fresh Collision, so
// these tests steer crash detection through speed alone.
platform::Collision hit(const Vec3& relativeVelocity) {
  platform::Collision c;
  c.relativeVelocity = relativeVelocity;
  return c;
}

// The shortest turn from 0 to the roll angle, so a slight lean to the other side reads as a small
// negative number, -0.5 rather than 359.5, and can be compared near zero.
float signedRoll(const GameObject& g) { return platform::deltaAngle(0, g.transform().eulerAngles().z); }

// Gives each test its own world with a settled street bike, an inactive ragdoll template and an
// inactive continue prompt. The raw pointers refer to objects in the scene of w, so they must not
// be used once that scene has dropped them.
class RiderStatus : public testing::Test {
 protected:
  testing_support::TestWorld w;
  content::BikeParts bike;
  MotoStatus* status = nullptr;
  GameObject* ragdoll = nullptr;
  GameObject* paymotos = nullptr;

  void SetUp() override {
    // The log memory is reached through a global function and outlives a single test, so it is
    // emptied first; tests that look for or count a message would otherwise see those of earlier
    // tests.
    platform::log::memory().clear();
    w.makeGround();
    bike = w.makeBike();
    ASSERT_NE(bike.root, nullptr);
    ragdoll = &w.scene().createObject("Ragdoll");
    w.scene().createObject("mixamorig:Hips", ragdoll);
    ragdoll->setActive(false);
    paymotos = &w.scene().createObject("Toque para continuar");
    paymotos->setActive(false);
    status = bike.status;  // the prefab's, with the crash colliders
    ASSERT_NE(status, nullptr);
    // Some tests set inactiveColliders to null to turn the collider swap off, which means
    // something only if it is there by default.
    ASSERT_EQ(status->inactiveColliders.get(), bike.crashColliders);
    // A contact must be faster than 8 to throw the rider off; crash() uses 9.
    status->impactThreshold = 8;
    status->ragdollTemplate = ragdoll;
    status->paymotos = paymotos;
    w.stepSeconds(0.5f);  // settled on its wheels, mounted
  }
  MotoController& moto() { return *bike.controller; }
  bool wheelColliderOn(GameObject* wheel) { return wheel->getComponent<platform::Collider>()->enabled(); }
  // Throws the rider off by a contact and runs the frame that sees it.
  void crash() {
    // The contact just marks the rider as dislodged; the step after it copies the ragdoll and
    // starts the crash timeline, so a test continues one frame into the crash.
    status->onContactEnter(hit({0, 0, 9}));
    w.step();
  }
};

TEST_F(RiderStatus, OnlyAContactFasterThanTheThresholdIsACrash) {
  // The length of the velocity counts, not a single axis: {6, 6, 0} has length 8.49 and is a crash
  // though each part is below 8, while {8, 0, 0} lies exactly on the threshold and is not.
  struct Case {
    Vec3 velocity;
    bool crash;
  } cases[] = {{{8, 0, 0}, false}, {{0, -8, 0}, false}, {{0, 0, 8.01f}, true}, {{6, 6, 0}, true}, {{1, 2, 3}, false}};
  for (const Case& c : cases) {
    // Cleared for each case, since a crash in an earlier one would leave it true. No frame runs in
    // between, so no ragdoll gets copied.
    status->dislodged = false;
    status->onContactEnter(hit(c.velocity));
    EXPECT_EQ(status->dislodged, c.crash) << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z;
  }
  status->dislodged = false;
  status->ragdollTemplate = nullptr;  // without a ragdoll no crash is ever detected
  status->onContactEnter(hit({0, 0, 30}));
  EXPECT_FALSE(status->dislodged);
}

TEST_F(RiderStatus, TheRagdollIsCopiedInTheNextFrameNotInTheContact) {
  status->onContactEnter(hit({0, 0, 9}));
  EXPECT_TRUE(status->dislodged);
  EXPECT_FALSE(status->instantiatedRagdoll);
  EXPECT_TRUE(moto().enabled());
  w.step();
  GameObject* copy = status->instantiatedRagdoll.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, ragdoll);
  EXPECT_TRUE(copy->activeInHierarchy());
  // The template itself stays inactive while its copy is shown, which leaves it ready to be copied
  // again at the next crash.
  EXPECT_FALSE(ragdoll->activeSelf());
  EXPECT_NE(copy->transform().find("mixamorig:Hips"), nullptr);
  EXPECT_TRUE(platform::log::memory().contains("resetar o jogo e chamar um anuncio"));
  // At once: simulation off, wheel colliders off, crash colliders on, centre of mass on the box.
  EXPECT_FALSE(moto().enabled());
  EXPECT_FALSE(wheelColliderOn(bike.frontWheel));
  EXPECT_FALSE(wheelColliderOn(bike.rearWheel));
  EXPECT_TRUE(bike.crashColliders->activeSelf());
  const Vec3 box = bike.root->getComponent<platform::BoxCollider>()->center();
  EXPECT_NEAR(Vec3::distance(moto().rb->centerOfMass(), box), 0.0f, 1e-5f);
}

TEST_F(RiderStatus, AContactWhileThrownOffChangesNothing) {
  crash();
  GameObject* copy = status->instantiatedRagdoll.get();
  w.step(10);
  // 20 is far above the threshold, so it is the crash in progress that makes this contact count
  // for nothing: the copy stays the same object and the message is logged once.
  status->onContactEnter(hit({0, 0, 20}));
  w.step(2);
  EXPECT_EQ(status->instantiatedRagdoll.get(), copy);
  EXPECT_EQ(platform::log::memory().count("resetar o jogo e chamar um anuncio"), 1);
}

TEST_F(RiderStatus, EveryCrashScalesTheTemplateToTheSameSize) {
  // Two rounds, because a scale multiplied onto the template each time would pass the first and
  // fail the second with 1.16 * 1.16 = 1.3456. The 4 s wait outlasts the 3.8 s crash, so the
  // second contact is accepted.
  for (int i = 0; i < 2; ++i) {
    crash();
    const Vec3 s = ragdoll->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 1.16f);
    EXPECT_FLOAT_EQ(s.y, 1.16f);
    EXPECT_FLOAT_EQ(s.z, 1.16f);
    EXPECT_FLOAT_EQ(status->instantiatedRagdoll->transform().lossyScale().x, 1.16f);
    w.stepSeconds(4.0f);
    ASSERT_FALSE(status->dislodged);
  }
}

TEST_F(RiderStatus, TheRiderIsBackAfterThreePointEightSecondsAndTheAdvertComesLater) {
  platform::ads::AdService::of(w.world());
  auto& ads = w.scene().createObject("AdManager").addComponent<AdManager>();
  w.step();
  status->onStart();  // finds the advert manager as a scene with one does at its start
  w.stepSeconds(0.5f);
  ASSERT_EQ(status->adManager.get(), &ads);
  ASSERT_TRUE(ads.rewardedAd0);
  crash();
  // Read after crash() has run its frame, so the times below count from the frame that saw the
  // contact: 3.78 s and one frame of 0.02 s make 3.80 s.
  const double crashedAt = w.world().time().time;
  w.stepSeconds(3.78f);
  EXPECT_TRUE(status->dislodged);
  EXPECT_FALSE(paymotos->activeSelf());
  w.step();  // 3.80 s
  EXPECT_NEAR(w.world().time().time - crashedAt, 3.8, 1e-4);
  EXPECT_FALSE(status->dislodged);
  EXPECT_TRUE(paymotos->activeSelf());
  EXPECT_TRUE(status->instantiatedRagdoll) << "removed in the component's next frame";
  const Vec3 lying = bike.root->transform().position();
  w.step();
  EXPECT_FALSE(status->instantiatedRagdoll);
  EXPECT_TRUE(moto().enabled());
  EXPECT_TRUE(wheelColliderOn(bike.frontWheel));
  EXPECT_TRUE(wheelColliderOn(bike.rearWheel));
  EXPECT_FALSE(bike.crashColliders->activeSelf());
  EXPECT_NEAR(Vec3::distance(moto().rb->centerOfMass(), moto().centerOfMassOffset), 0.0f, 1e-5f);
  EXPECT_LT(Vec3::distance(bike.root->transform().position(), lying), 0.05f) << "resumes where it lies";

  // Two single frames have followed the 3.78 s, so 3.82 s are gone; this wait ends at 9.60 s, one
  // frame before the reset message and the advert.
  w.stepSeconds(9.6f - 3.82f);
  EXPECT_FALSE(platform::log::memory().contains("Reset Position"));
  EXPECT_EQ(ads.rewardedAd0->state().phase, platform::ads::AdState::Phase::Idle);
  w.step();  // 9.62 s
  EXPECT_TRUE(platform::log::memory().contains("Reset Position"));
  EXPECT_NE(ads.rewardedAd0->state().phase, platform::ads::AdState::Phase::Idle) << "the advert is asked for";
}

TEST_F(RiderStatus, WithoutCrashCollidersTheSimulationRunsAQuarterSecondMore) {
  // The status loses its reference, but the object stays in the scene, so the test can still check
  // that it remains inactive.
  status->inactiveColliders = nullptr;
  crash();
  EXPECT_TRUE(moto().enabled());
  // At 0.22 s the simulation still runs; two more frames make 0.26 s, just past the quarter
  // second.
  w.stepSeconds(0.22f);
  EXPECT_TRUE(moto().enabled());
  w.step(2);
  EXPECT_FALSE(moto().enabled());
  EXPECT_TRUE(wheelColliderOn(bike.frontWheel));
  EXPECT_FALSE(bike.crashColliders->activeSelf());
  // Now 3.86 s into the crash: the rider has been back since 3.80 s, but switching the simulation
  // on is delayed by a quarter second too, to about 4.05 s. The 0.26 s below lead to 4.12 s.
  w.stepSeconds(3.6f);
  ASSERT_FALSE(status->dislodged);
  EXPECT_FALSE(moto().enabled());
  w.stepSeconds(0.26f);
  EXPECT_TRUE(moto().enabled());
  EXPECT_TRUE(wheelColliderOn(bike.rearWheel));
}

TEST_F(RiderStatus, GettingOffParksTheBikeOnItsStandAndGettingOnRightsIt) {
  status->onBike = false;
  w.step();  // the park starts
  // Counted from the frame that starts the park, the checks fall at 0.10, 0.22, 1.12, 1.32 and
  // 1.46 s: steering turns while the simulation runs, then the simulation stops, the bike stands,
  // leans and rests at 5 degrees.
  w.stepSeconds(0.1f);
  EXPECT_TRUE(moto().enabled());
  EXPECT_LT(moto().customSteerAxis, -0.3f);
  w.stepSeconds(0.12f);
  EXPECT_FALSE(moto().enabled());
  EXPECT_LT(moto().customSteerAxis, -0.95f);
  EXPECT_GE(moto().customSteerAxis, -1.1f);
  w.stepSeconds(0.9f);
  EXPECT_NEAR(signedRoll(*bike.root), 0.0f, 1.0f) << "a second on the wheels before the lean";
  w.stepSeconds(0.2f);
  EXPECT_GT(signedRoll(*bike.root), 2.0f) << "leaning over about 0.2 s";
  w.stepSeconds(0.14f);  // about 1.45 s from getting off
  EXPECT_NEAR(signedRoll(*bike.root), 5.0f, 1e-3f);
  // With all constraints frozen, physics can neither tip the leaning bike over nor set it upright,
  // so the roll is unchanged a second later.
  EXPECT_EQ(moto().rb->constraints(), platform::RigidbodyConstraints::FreezeAll);
  w.stepSeconds(1.0f);
  EXPECT_NEAR(signedRoll(*bike.root), 5.0f, 1e-3f) << "frozen on the stand";

  status->onBike = true;
  w.step();
  w.stepSeconds(0.24f);
  // Getting on undoes the park within a quarter second: the bike is upright, simulated again and
  // free of constraints, without which it could not be ridden away.
  EXPECT_NEAR(signedRoll(*bike.root), 0.0f, 0.01f);
  EXPECT_TRUE(moto().enabled());
  EXPECT_EQ(moto().rb->constraints(), platform::RigidbodyConstraints::None);
}

TEST_F(RiderStatus, GettingOnWhileThrownOffParksAndTheCrashEndsWithoutRighting) {
  crash();
  status->onBike = false;
  w.step();
  status->onBike = true;  // while still crashed: parks (instruction 0)
  // 0.3 s is longer than the 0.22 s after which a parked bike has its steering turned, and far
  // short of the 3.8 s crash, so the rider is still thrown off when this is checked.
  w.stepSeconds(0.3f);
  EXPECT_FALSE(moto().enabled());
  EXPECT_LT(moto().customSteerAxis, -0.95f);
}


// The bike's step shows the stunt panel at walking pace and more; it is off while the rider is
// off, so the status keeps the panel hidden from the crash or the dismount until he rides again.
class StuntPanelWhileOff : public RiderStatus, public testing::WithParamInterface<std::pair<bool, bool>> {};

// The first parameter keeps or removes the crash colliders, the second chooses dismounting over
// crashing. The panel must first be seen shown while riding, or its being hidden later would prove
// nothing.
TEST_P(StuntPanelWhileOff, HiddenWhileTheRiderIsOffAndBackWhenHeRides) {
  const auto [crashColliders, park] = GetParam();
  if (!crashColliders) status->inactiveColliders = nullptr;
  GameObject& panel = w.scene().createObject("Manobras");
  moto().botaomanobras = &panel;
  w.press("Up");
  w.stepSeconds(1.0f);
  ASSERT_TRUE(panel.activeSelf()) << "riding: speed " << moto().currentSpeed;
  if (park) {
    // The key is let go before the dismount; in the crash cases it stays held through the whole
    // crash.
    w.release("Up");
    status->onBike = false;
  } else {
    crash();
  }
  float hiddenFor = 0;
  for (int i = 0; i < 150; ++i) {  // 3 s: the crash but its last 0.8 s, or parked
    w.step();
    // Sums the time hidden frame by frame: a single frame with the panel visible would shorten the
    // sum by 0.02 s, well beyond the tolerance of 0.001 s.
    hiddenFor += panel.activeSelf() ? 0 : w.dt();
  }
  EXPECT_NEAR(hiddenFor, 150 * w.dt(), 1e-3f);
  if (park) status->onBike = true;
  w.press("Up");
  // A crash has 0.8 s left here, so 3 s leave over 2 s to pick up speed; a parked bike is righted
  // in about a quarter second and needs less.
  w.stepSeconds(park ? 2.0f : 3.0f);
  EXPECT_FALSE(status->dislodged);
  EXPECT_TRUE(panel.activeSelf()) << "riding again: speed " << moto().currentSpeed;
}

// The three pairs are named Crashed, CrashedDelayedSwitch and Parked; googletest needs these names
// to be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(CrashOrPark, StuntPanelWhileOff,
                         testing::Values(std::pair{true, false}, std::pair{false, false}, std::pair{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.second ? "Parked" : "Crashed") +
                                  (info.param.first ? "" : "DelayedSwitch");
                         });

}  // namespace
