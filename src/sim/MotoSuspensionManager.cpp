/*
 * Configures a bike's two suspension joints once, sprung or locked, then poses the visible fork
 * and shock spring each frame. The start step also finds the controller and stores the spring's
 * rest scale, both of which the frame step relies on. Joint settings are not reapplied later, so
 * changing the spring rates or `enable` afterwards leaves the joints as they were.
 */
#include "sim/MotoSuspensionManager.hpp"

#include "platform/core/MathUtil.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

using platform::ConfigurableJoint;
using platform::ConfigurableJointMotion;

void MotoSuspensionManager::onStart() {
  motoController = scene().findObjectOfType<MotoController>();
  ConfigurableJoint* front = fSuspension ? fSuspension->getComponent<ConfigurableJoint>() : nullptr;
  ConfigurableJoint* rear = rSuspension ? rSuspension->getComponent<ConfigurableJoint>() : nullptr;
  if (enable) {
    // The short travel limit has its own stiff spring, while the Y drive carries the tunable
    // spring and damper without a force cap.
    if (front) {
      front->setYMotion(ConfigurableJointMotion::Limited);
      frontLimit.limit = 0.01f;
      front->setLinearLimit(frontLimit);
      frontLimitSpring.spring = 10000;
      frontLimitSpring.damper = 500;
      front->setLinearLimitSpring(frontLimitSpring);
      frontDrive.positionSpring = frontSpring;
      frontDrive.positionDamper = frontDamper;
      frontDrive.maximumForce = platform::kInfinity;
      front->setYDrive(frontDrive);
    }
    if (rear) {
      rear->setAngularXMotion(ConfigurableJointMotion::Free);
      rearDrive.positionSpring = rearSpring;
      rearDrive.positionDamper = rearDamper;
      rearDrive.maximumForce = platform::kInfinity;
      rear->setAngularXDrive(rearDrive);
    }
  } else {
    if (front) front->setYMotion(ConfigurableJointMotion::Locked);
    if (rear) rear->setAngularXMotion(ConfigurableJointMotion::Locked);
  }
  // Each frame subtracts from this rest scale; working from the current scale would shrink the
  // spring further every frame.
  if (spring) springRestScale = spring->transform().localScale();
}

void MotoSuspensionManager::onUpdate() {
  if (!enable) return;
  if (frontSuspensionMesh && motoController && motoController->motoGeometry.handles)
    frontSuspensionMesh->transform().setRotation(motoController->motoGeometry.handles->transform().rotation());
  if (spring && rSuspension) {
    const float pitch = rSuspension->transform().eulerAngles().x;
    // At a pitch of 10 degrees, 0.5 comes off the rest Y scale. Outside this range the last scale
    // stays.
    if (pitch > 0.0f && pitch < 20.0f)
      spring->transform().setLocalScale(
          {springRestScale.x, springRestScale.y - platform::clamp01(pitch / 20.0f), springRestScale.z});
  }
}

}  // namespace TarvoScripts
