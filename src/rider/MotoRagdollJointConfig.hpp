#pragma once
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/JointTypes.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

class MotoRagdollJointImitation;

// On a jointed limb of the ragdoll, added by MotoRagdollJointImitation: turns the limb's joint
// into a rotation drive that pulls it, every frame, toward the local rotation of the followed
// bone of the same name. A limb without a followed bone hangs limp.
class MotoRagdollJointConfig : public platform::Component {
 public:
  float torqueForce = 0;      // N m/rad, spring of the rotation drive
  float angularDamping = 0;   // N m s/rad, damper of the rotation drive
  float maxForce = 0;         // N m, limit of the rotation drive
  float springForce = 0;      // of the linear limit
  float springDamping = 0;
  platform::Vec3 targetVel;
  platform::Ref<platform::GameObject> target;
  platform::JointDrive drive;
  platform::SoftJointLimitSpring limitSpring;
  platform::Ref<platform::ConfigurableJoint> joint;
  platform::Quat startRotationInverse;
  platform::Ref<MotoRagdollJointImitation> imitation;
  bool posesCopied = false;

  MotoRagdollJointConfig() = default;
  MotoRagdollJointConfig(const MotoRagdollJointConfig&) = default;

  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace TarvoScripts
