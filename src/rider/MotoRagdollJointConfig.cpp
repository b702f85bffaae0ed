/*
 * Sets up the limb's joint once in onStart, then in each late update passes it the followed bone's
 * turn since that start. The stiffness, damping and target must be filled in before onStart, which
 * copies the first two into the drive and captures the bone's starting rotation. The first late
 * update with a target also asks the imitation to copy the rider's pose.
 */
#include "rider/MotoRagdollJointConfig.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "rider/MotoRagdollJointImitation.hpp"

namespace TarvoScripts {

using platform::ConfigurableJointMotion;

namespace {
constexpr float kMaxForce = 2000;  // N m
}  // namespace

void MotoRagdollJointConfig::onStart() {
  imitation = scene().findObjectOfType<MotoRagdollJointImitation>();
  maxForce = kMaxForce;
  springForce = 0;
  springDamping = 0;
  targetVel = {};
  drive = {torqueForce, angularDamping, maxForce};
  limitSpring = {springForce, springDamping};
  joint = gameObject().getComponent<platform::ConfigurableJoint>();
  platform::ConfigurableJoint* j = joint.get();
  if (!j) return;
  j->setSlerpDrive(drive);
  j->setLinearLimitSpring(limitSpring);
  j->setRotationDriveMode(platform::RotationDriveMode::Slerp);
  j->setTargetAngularVelocity(targetVel);
  j->setConfiguredInWorldSpace(false);
  j->setSwapBodies(true);
  // A joint keeps its angular limits only if all three axes are limited; otherwise all three are
  // freed.
  const bool allLimited = j->angularXMotion() == ConfigurableJointMotion::Limited &&
                          j->angularYMotion() == ConfigurableJointMotion::Limited &&
                          j->angularZMotion() == ConfigurableJointMotion::Limited;
  if (!allLimited) {
    j->setAngularXMotion(ConfigurableJointMotion::Free);
    j->setAngularYMotion(ConfigurableJointMotion::Free);
    j->setAngularZMotion(ConfigurableJointMotion::Free);
  }
  // With linear motion locked the limb can turn but not pull away from its neighbour.
  j->setXMotion(ConfigurableJointMotion::Locked);
  j->setYMotion(ConfigurableJointMotion::Locked);
  j->setZMotion(ConfigurableJointMotion::Locked);
  if (platform::GameObject* t = target.get()) startRotationInverse = t->transform().localRotation().inverse();
}

void MotoRagdollJointConfig::onLateUpdate() {
  platform::GameObject* t = target.get();
  platform::ConfigurableJoint* j = joint.get();
  // A limb without a followed bone does nothing more: it hangs limp.
  if (!t || !j) return;
  // Cancels the starting rotation: a bone that began at 20 degrees about an axis and is now at 50
  // asks for 30.
  j->setTargetRotation(t->transform().localRotation() * startRotationInverse);
  if (!posesCopied) {
    if (MotoRagdollJointImitation* i = imitation.get()) i->CopyInitialPositions();
    posesCopied = true;
  }
}

}  // namespace TarvoScripts
