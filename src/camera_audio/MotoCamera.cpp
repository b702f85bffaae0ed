#include "camera_audio/MotoCamera.hpp"

#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Smoothing.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

void MotoCamera::onStart() {
  MotoController* bike = scene().findObjectOfType<MotoController>();
  if (!bike) return;
  platform::GameObject& bikeObject = bike->gameObject();
  if (!stuntCamera) {
    target = &bikeObject;
    return;
  }
  platform::Vec3 centre{};
  if (auto* box = bikeObject.getComponent<platform::BoxCollider>()) centre = box->center();
  platform::GameObject& follow = scene().createObject("Follow");
  follow.transform().setParent(&bikeObject.transform(), true);
  // The centre is added as a plain vector, not turned by the bike's rotation.
  follow.transform().setPosition(bikeObject.transform().position() + centre);
  target = &follow;
  // Both heights stay measured from the bike's origin.
  height -= centre.y;
  lookAtHeight -= centre.y;
}

void MotoCamera::onLateUpdate() {
  platform::GameObject* t = target.get();
  if (!t) return;
  const platform::Time& clock = time();
  const float dt = clock.deltaTime;
  platform::Transform& self = transform();
  const platform::Vec3 targetPos = t->transform().position();

  wantedHeight = targetPos.y + height;
  currentHeight = self.position().y;
  wantedYaw = t->transform().eulerAngles().y;
  currentYaw = self.eulerAngles().y;

  currentYaw = platform::smoothDampAngle(currentYaw, wantedYaw, yawVelocity, rotationSnapTime,
                                         platform::kInfinity, dt);
  // The fixed physics step length, not the frame time: the same fraction closes every frame.
  currentHeight += (wantedHeight - currentHeight) * platform::clamp01(heightDamping * clock.fixedDeltaTime);

  cameraPosition = {targetPos.x, currentHeight, targetPos.z};
  currentDistance = platform::smoothDamp(currentDistance, distance, distanceVelocity, 0.1f,
                                         platform::kInfinity, dt);
  cameraPosition += platform::Quat::euler(0.0f, currentYaw, 0.0f) * platform::Vec3{0.0f, 0.0f, -currentDistance};

  self.setPosition(cameraPosition);
  self.lookAt(targetPos + lookOffset, platform::Vec3::up());
  lookOffset = {0.0f, lookAtHeight, 0.0f};
}

}  // namespace TarvoScripts
