#include "camera_audio/MotoCamera.hpp"

#include <algorithm>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Smoothing.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"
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
  // Pulled in, the camera stands below its follow height: ease from where the follow left it.
  currentHeight = pull_ > 0.0f ? cameraPosition.y : self.position().y;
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

  const platform::Vec3 lookPoint = targetPos + lookOffset;
  const platform::Vec3 sight = cameraPosition - lookPoint;
  const float boom = sight.length();
  float shortBy = 0.0f;
  if (boom > kMinBoom) {
    const platform::Vec3 dir = sight / boom;
    shortBy = boom - std::max(kMinBoom, clearLength(lookPoint, dir, boom));
  }
  if (shortBy > 0.0f || pull_ > 0.0f) {
    pull_ = platform::smoothDamp(pull_, shortBy, pullVelocity_, shortBy > pull_ ? kPullInTime : kEaseOutTime,
                                 platform::kInfinity, dt);
    pull_ = std::clamp(pull_, 0.0f, std::max(0.0f, boom - kMinBoom));
    // The last few millimetres of the ease are not seen.
    if (shortBy == 0.0f && pull_ < 5e-3f) {
      pull_ = 0.0f;
      pullVelocity_ = 0.0f;
    }
  }
  self.setPosition(pull_ > 0.0f ? cameraPosition - sight * (pull_ / boom) : cameraPosition);
  self.lookAt(lookPoint, platform::Vec3::up());
  lookOffset = {0.0f, lookAtHeight, 0.0f};
}

float MotoCamera::clearLength(const platform::Vec3& from, const platform::Vec3& dir, float length) const {
  const platform::PhysicsWorld* physics = world().service<platform::PhysicsWorld>();
  if (!physics) return length;
  // Bodies (the bike, the ragdoll, loose props) and triggers do not block the view: cast again
  // from just past each. A collider the sphere starts in is not hit.
  constexpr int kMaxSkips = 4;
  constexpr float kStepPast = 0.05f;  // m
  float travelled = 0.0f;
  for (int i = 0; i <= kMaxSkips && travelled < length; ++i) {
    platform::RaycastHit hit;
    const platform::Vec3 origin = from + dir * travelled;
    if (!physics->sphereCast(origin, kClearRadius, dir, hit, length - travelled)) return length;
    const bool solidStatic = !hit.rigidbody && !(hit.collider && hit.collider->isTrigger());
    if (solidStatic) return travelled + hit.distance;
    travelled += hit.distance + kStepPast;
  }
  return length;
}

}  // namespace TarvoScripts
