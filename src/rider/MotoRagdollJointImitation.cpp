/*
 * Builds the thrown rider's ragdoll in one pass at start: it takes the rider's place, collects the
 * followed bones, gives the limbs the bike's motion and adds a MotoRagdollJointConfig to each
 * joint. Those drivers later call CopyInitialPositions from their late updates. Ragdoll, rider and
 * followed skeleton are matched purely by object name, so renaming a bone in one of them breaks
 * its link.
 */
#include "rider/MotoRagdollJointImitation.hpp"

#include "platform/core/MathUtil.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "rider/MotoAnimController.hpp"
#include "rider/MotoRagdollJointConfig.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

using platform::ConfigurableJoint;
using platform::GameObject;

namespace {
constexpr const char* kHips = "mixamorig:Hips";

// `g` and its descendants, depth first in hierarchy order.
template <class F>
void eachInHierarchy(GameObject& g, F&& f) {
  f(g);
  for (int i = 0; i < g.transform().childCount(); ++i) eachInHierarchy(g.transform().child(i)->gameObject(), f);
}

// Keeps the first match in depth-first order, though the walk still visits the rest; null if there
// is none.
GameObject* findByName(GameObject& root, const std::string& name) {
  GameObject* found = nullptr;
  eachInHierarchy(root, [&](GameObject& g) {
    if (!found && g.name == name) found = &g;
  });
  return found;
}
}  // namespace

void MotoRagdollJointImitation::onStart() {
  motoController = scene().findObjectOfType<MotoController>();
  MotoController* m = motoController.get();
  if (m)
    if (auto* anim = m->gameObject().getComponentInChildren<MotoAnimController>(true)) riderObject = &anim->gameObject();
  animationToFollow = scene().findWithTag("AnimationToFollow");

  if (GameObject* rider = riderObject.get(); rider && m) {
    const platform::Vec3 r = rider->transform().position();
    // Stands at the rider's x and z but at the bike's height, with the rider's rotation.
    transform().setPositionAndRotation({r.x, m->transform().position().y, r.z}, rider->transform().rotation());
  }

  if (GameObject* follow = animationToFollow.get()) followHips = findByName(*follow, kHips);
  allAnimTrans.clear();
  if (GameObject* hips = followHips.get())
    eachInHierarchy(*hips, [&](GameObject& bone) {
      // Inactive bones and those with another tag are left out, so limbs of the same name get no
      // target.
      if (bone.activeInHierarchy() && bone.tag == trackedTag) allAnimTrans.emplace_back(&bone);
    });

  // Stays zero without a bike or chassis body, and the limbs then start at rest.
  platform::Vec3 launch{};
  if (m)
    if (auto* chassis = m->gameObject().getComponent<platform::RigidBody>()) launch = chassis->velocity() * launchVelocityMultiplier;
  confJoints.clear();
  eachInHierarchy(gameObject(), [&](GameObject& limb) {
    auto* j = limb.getComponent<ConfigurableJoint>();
    if (!j) return;
    confJoints.emplace_back(j);
    j->setProjectionMode(platform::JointProjectionMode::PositionAndRotation);
    j->setProjectionDistance(5);
    j->setProjectionAngle(5);
    j->setEnablePreprocessing(false);
    if (auto* body = limb.getComponent<platform::RigidBody>()) {
      body->setSolverIterations(4);
      body->setMass(static_cast<float>(bodyPartMass));
      body->setVelocity(launch);
      // Lifts the cap on spin, so a limb can turn as fast as the crash throws it.
      body->setMaxAngularVelocity(platform::kInfinity);
    }
  });

  for (auto& jr : confJoints) {
    ConfigurableJoint* j = jr.get();
    if (!j) continue;
    // The values below must be in place before the driver's onStart builds its drive from them. A
    // limb that matches no bone keeps a torque of 0 and no target.
    auto& driver = j->gameObject().addComponent<MotoRagdollJointConfig>();
    for (auto& bone : allAnimTrans)
      if (bone && bone->name == j->gameObject().name) {
        driver.torqueForce = Stiffness;
        driver.angularDamping = jointAngularDamping;
        driver.target = bone;
      }
  }
}

// Copies local rotations in two steps, rider to limb and then limb to followed bone. The order
// matters, as the second step passes on what the first has just set; without a rider the followed
// bones take the limb's own pose.
void MotoRagdollJointImitation::CopyInitialPositions() {
  GameObject* rider = riderObject.get();
  GameObject* follow = animationToFollow.get();
  eachInHierarchy(gameObject(), [&](GameObject& limb) {
    const bool jointed = limb.getComponent<ConfigurableJoint>() != nullptr;
    // The hips are let through by name even without a joint, since the other limbs' local
    // rotations build on theirs.
    if (!jointed && limb.name != kHips) return;
    if (rider)
      eachInHierarchy(*rider, [&](GameObject& bone) {
        if (bone.name == limb.name) limb.transform().setLocalRotation(bone.transform().localRotation());
      });
    if (jointed && follow)
      eachInHierarchy(*follow, [&](GameObject& bone) {
        if (bone.name == limb.name) bone.transform().setLocalRotation(limb.transform().localRotation());
      });
  });
  // The joints were built in the template's rest pose, so their drives would pull every limb
  // back to it (a T-pose) however the rider sat: they take the copied pose as their rest, and
  // the drives then hold the rider's pose and add the followed animation's motion to it.
  for (auto& jr : confJoints)
    if (ConfigurableJoint* j = jr.get()) j->setAxis(j->axis());
}

}  // namespace TarvoScripts
