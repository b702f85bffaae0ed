/*
 * Builds a complete rider in one call and hands back pointers to the parts a test wants to move or
 * read. makeRider starts from the simulation tests' bike, hangs the rider, animator, rigs and
 * targets below it, and connects the animation controller last, when the objects it refers to
 * exist. The scene owns what is created, so the returned struct must not be used after the world
 * is gone.
 */
#pragma once
// A rider on the bare bike of the simulation tests (no gravity, no ground: its velocity stays
// as set): an animator whose states are played by hand, a rig with the hip, chest, head and
// foot constraints and their targets, the model on the bike and the rider standing on his own.
#include <memory>

#include "platform/animation/AnimationClip.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/MultiAimConstraint.hpp"
#include "platform/animation/MultiParentConstraint.hpp"
#include "platform/animation/Rig.hpp"
#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "rider/MotoAnimController.hpp"
#include "rider/MotoProceduralIKHandler.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/SimRig.hpp"

namespace ridertest {

// The clip gets a name and a loop flag but no animation data, so what tells one state's clip from
// another's is the name.
inline platform::ClipPtr clip(const char* name) {
  auto c = std::make_shared<platform::AnimationClip>();
  c->name = name;
  c->loop = true;
  return c;
}

// Plain pointers into the scene without ownership. A member that makeRider does not fill stays
// null, as posture does unless it was asked for.
struct RiderRig {
  simtest::Rig bike;
  TarvoScripts::MotoStatus* status = nullptr;
  platform::GameObject* rider = nullptr;
  platform::Animator* animator = nullptr;
  platform::Rig* rig = nullptr;
  // The left foot has two constraints on separate objects, which the animation controller receives
  // as leftFootIK and leftFootIdleIK.
  platform::TwoBoneIKConstraint* footPeg = nullptr;
  platform::TwoBoneIKConstraint* footGround = nullptr;
  platform::GameObject *hipTarget = nullptr, *chestTarget = nullptr, *headAim = nullptr, *handTarget = nullptr;
  platform::MultiParentConstraint* hip = nullptr;
  platform::TwoBoneIKConstraint* chest = nullptr;
  platform::MultiAimConstraint* head = nullptr;
  platform::GameObject* model = nullptr;
  platform::GameObject* walker = nullptr;
  TarvoScripts::MotoAnimController* anim = nullptr;
  TarvoScripts::MotoProceduralIKHandler* posture = nullptr;
};

// Runs no frame after adding the rider's components, so a caller can still change fields before
// the world's next step. Pass withPosture to add the procedural posture handler as well.
inline RiderRig makeRider(testing_support::TestWorld& w, bool withPosture = false) {
  using namespace platform;
  RiderRig r;
  Scene& s = w.scene();
  r.bike = simtest::makeRig(w);
  r.status = &r.bike.root->addComponent<TarvoScripts::MotoStatus>();
  GameObject& rider = s.createObject("Piloto", r.bike.root);
  rider.transform().setLocalPosition({0, 0.6f, -0.2f});
  r.rider = &rider;

  // No transitions are added between the four states, so setting Speed or isAirborne does not by
  // itself change the state.
  auto controller = std::make_shared<AnimatorController>();
  controller->addFloat("Speed");
  controller->addBool("isAirborne");
  controller->addState("OnBike", clip("MotoIdle"));
  controller->addState("Start", clip("MotoIdleToStart"));
  controller->addState("Reverse", clip("MotoReverse"));
  controller->addState("OffBike", clip("OffBikeIdle"));
  r.animator = &rider.addComponent<Animator>();
  r.animator->controller = controller;

  GameObject& rigObject = s.createObject("RiderRig", &rider);
  r.rig = &rigObject.addComponent<Rig>();
  // Creates a named child at a position local to its parent. It serves both for the targets and
  // for the objects that carry constraints; the latter pass {} and sit at the rig's origin.
  auto target = [&](const char* name, GameObject& parent, Vec3 at) -> GameObject& {
    GameObject& g = s.createObject(name, &parent);
    g.transform().setLocalPosition(at);
    return g;
  };
  r.hipTarget = &target("HipTarget", rider, {0, 0.9f, -0.1f});
  r.chestTarget = &target("ChestTarget", rider, {0, 1.3f, 0.1f});
  // A rest rotation other than identity makes it visible when code that moves the target loses or
  // overwrites its starting pose.
  r.chestTarget->transform().setLocalRotation(Quat::euler(20, 0, 0));
  r.headAim = &target("HeadAim", rider, {0, 1.5f, 3.0f});
  GameObject& hipIK = target("HipIK", rigObject, {});
  r.hip = &hipIK.addComponent<MultiParentConstraint>();
  // The hip and head constraints take a list of weighted sources, here one at full weight, whereas
  // the chest and hand constraints take a single target.
  r.hip->sources = {{r.hipTarget, 1.0f}};
  GameObject& chestIK = target("ChestIK", rigObject, {});
  r.chest = &chestIK.addComponent<TwoBoneIKConstraint>();
  r.chest->target = r.chestTarget;
  GameObject& headIK = target("HeadIK", rigObject, {});
  r.head = &headIK.addComponent<MultiAimConstraint>();
  r.head->sources = {{r.headAim, 1.0f}};
  // Unlike the chest and the right hand, neither left foot constraint is given a target.
  r.footPeg = &target("LeftFootIK", rigObject, {}).addComponent<TwoBoneIKConstraint>();
  r.footGround = &target("LeftFootIdleIK", rigObject, {}).addComponent<TwoBoneIKConstraint>();
  // The right foot and hand sit under a second rig. Of these parts just the hand target is
  // returned; the others have to be looked up in the scene.
  GameObject& rig1 = s.createObject("Rig 1", &rider);
  rig1.addComponent<Rig>();
  target("RightFootIK", rig1, {}).addComponent<TwoBoneIKConstraint>();
  r.handTarget = &target("RightHandTarget", rider, {0.3f, 1.1f, 0.5f});
  r.handTarget->transform().setLocalRotation(Quat::euler(0, 0, 10));
  target("RightHandIK", rig1, {}).addComponent<TwoBoneIKConstraint>().target = r.handTarget;

  // The model is a child of the rider and so moves with the bike, while the walker has no parent
  // and starts inactive, as the rider begins mounted.
  r.model = &s.createObject("Modelo", &rider);
  r.walker = &s.createObject("PilotoAPe");
  r.walker->setActive(false);

  r.anim = &rider.addComponent<TarvoScripts::MotoAnimController>();
  r.anim->hipIK = &hipIK;
  r.anim->chestIK = &chestIK;
  r.anim->headIK = &headIK;
  r.anim->leftFootIK = &r.footPeg->gameObject();
  r.anim->leftFootIdleIK = &r.footGround->gameObject();
  r.anim->characterGeometry = r.model;
  r.anim->externalCharacter = r.walker;
  // Added last, when the constraints, their targets and the animation controller are already in
  // place.
  if (withPosture) r.posture = &rider.addComponent<TarvoScripts::MotoProceduralIKHandler>();
  return r;
}

}  // namespace ridertest
