#pragma once
#include <string>
#include <vector>

#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

class MotoController;

// On the ragdoll rider's root. When a crash copies the ragdoll it puts it where the animated
// rider sat, launches every limb with the bike's velocity and gives every jointed limb a
// MotoRagdollJointConfig that pulls it toward the same bone of the character tagged
// "AnimationToFollow", so the falling body keeps some muscle tone.
class MotoRagdollJointImitation : public platform::Component {
 public:
  std::string trackedTag = "TrackedLimb";
  platform::Ref<platform::GameObject> riderObject;
  platform::Ref<platform::GameObject> animationToFollow;
  platform::Ref<MotoController> motoController;
  platform::Ref<platform::GameObject> followHips;
  int bodyPartMass = 1;                  // kg of every jointed limb
  float jointAngularDamping = 100;       // N m s/rad of every limb's rotation drive
  float Stiffness = 1000;                // N m/rad of every limb's rotation drive
  float launchVelocityMultiplier = 1;    // of the bike's velocity, given to every limb
  std::vector<platform::Ref<platform::GameObject>> allAnimTrans;
  std::vector<platform::Ref<platform::ConfigurableJoint>> confJoints;

  MotoRagdollJointImitation() = default;
  MotoRagdollJointImitation(const MotoRagdollJointImitation&) = default;

  void onStart() override;

  // The ragdoll takes the rider's pose of the moment (its joints take it as their rest), and the
  // followed character the ragdoll's.
  void CopyInitialPositions();
};

}  // namespace TarvoScripts
