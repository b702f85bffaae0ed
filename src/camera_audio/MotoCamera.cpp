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
  currentHeight = pulled_ ? cameraPosition.y : self.position().y;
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
  const platform::Vec3 goal = clearOffset(lookPoint, sight);
  const bool blocked = platform::Vec3::distance(goal, sight) > 0.0f;
  if (blocked && !pulled_) {
    pulled_ = true;
    offset_ = sight;
    offsetVelocity_ = {};
  }
  if (pulled_) {
    const float smoothTime = goal.sqrLength() < offset_.sqrLength() ? kPullInTime : kEaseOutTime;
    offset_ = platform::smoothDamp(offset_, goal, offsetVelocity_, smoothTime, platform::kInfinity, dt);
    // The last few millimetres of the ease back are not seen.
    if (!blocked && platform::Vec3::distance(offset_, sight) < 5e-3f) pulled_ = false;
  }
  self.setPosition(pulled_ ? lookPoint + offset_ : cameraPosition);
  self.lookAt(lookPoint, platform::Vec3::up());
  lookOffset = {0.0f, lookAtHeight, 0.0f};
}

platform::Vec3 MotoCamera::clearOffset(const platform::Vec3& lookPoint, const platform::Vec3& sight) const {
  const float boom = sight.length();
  if (boom <= kMinBoom) return sight;
  const platform::Vec3 dir = sight / boom;
  const float clear = clearLength(lookPoint, dir, boom);
  if (clear >= boom) return sight;
  if (clear >= kMinBoom) return dir * clear;
  // A wall right behind the target: look down on it from over the rider's shoulder instead.
  platform::Vec3 best = dir * std::max(0.0f, clear);
  for (float lift : {0.35f, 0.6f, 0.8f}) {
    const platform::Vec3 raised = (dir * (1.0f - lift) + platform::Vec3::up() * lift).normalized();
    const float c = clearLength(lookPoint, raised, boom);
    if (c >= kMinBoom) return raised * c;
    if (c > best.length()) best = raised * std::max(0.0f, c);
  }
  return best;
}

float MotoCamera::clearLength(const platform::Vec3& from, const platform::Vec3& dir, float length) const {
  const platform::PhysicsWorld* physics = world().service<platform::PhysicsWorld>();
  if (!physics) return length;
  // A ray, not a swept sphere: a sphere would catch the wall a thrown rider lies along. Bodies
  // (the bike, the ragdoll, loose props) and triggers do not block the view.
  for (const platform::RaycastHit& hit : physics->raycastAll(from, dir, length + kClearRadius)) {
    if (hit.rigidbody || (hit.collider && hit.collider->isTrigger())) continue;
    return std::min(length, hit.distance - kClearRadius);
  }
  return length;
}

}  // namespace TarvoScripts
