#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

// The chase camera: after all frame work it turns with the target's heading (yaw only), eases
// its height toward a fixed height above the target, keeps a fixed horizontal distance behind
// it and looks at a point above it. Where the static world stands between the look point and
// that place, the camera is pulled in along its line of sight, quickly in and eased back out;
// with nothing in the way it sits exactly where the follow puts it.
class MotoCamera : public platform::Component {
 public:
  // What the camera follows; reassigned by the camera switch.
  platform::Ref<platform::GameObject> target;
  // Follow the centre of the bike's body ("Follow") instead of its origin.
  bool stuntCamera = false;
  float distance = 20.0f;          // m, horizontal distance behind the target
  float height = 5.0f;             // m, camera height above the target
  float heightDamping = 2.0f;      // 1/s of physics step time; 0..1/step length
  float lookAtHeight = 0.0f;       // m, height above the target of the point looked at
  float rotationSnapTime = 0.3f;   // s, smoothing time of the heading
  platform::Vec3 lookOffset{};     // becomes (0, lookAtHeight, 0) after each frame
  float currentDistance = 0.0f;
  float wantedYaw = 0.0f;          // degrees
  float wantedHeight = 0.0f;
  float currentYaw = 0.0f;         // degrees
  float currentHeight = 0.0f;
  platform::Vec3 cameraPosition{};
  float yawVelocity = 0.0f;
  float distanceVelocity = 0.0f;

  // Kept between the camera and a wall on its line of sight: the near plane (0.3 m) stays clear.
  static constexpr float kClearRadius = 0.35f;  // m
  // Closest the camera comes to the look point, clear of the rider's back; nearer walls raise it.
  static constexpr float kMinBoom = 1.5f;  // m
  static constexpr float kPullInTime = 0.05f;   // s, smoothing time moving in
  static constexpr float kEaseOutTime = 0.4f;   // s, smoothing time moving back out

  // How far the camera stands from where the follow put it, in metres (0 with nothing in the way).
  float pulledIn() const { return pulled_ ? (cameraPosition - transform().position()).length() : 0.0f; }

  void onStart() override;
  void onLateUpdate() override;

 private:
  // The camera's offset from the look point clear of the static world, for the follow's `sight`.
  platform::Vec3 clearOffset(const platform::Vec3& lookPoint, const platform::Vec3& sight) const;
  // Distance along `dir` from `from` to the first static, solid collider less the clearance,
  // at most `length`.
  float clearLength(const platform::Vec3& from, const platform::Vec3& dir, float length) const;

  // Off the follow's place: the camera stands at the look point + offset_.
  bool pulled_ = false;
  platform::Vec3 offset_{};
  platform::Vec3 offsetVelocity_{};
};

}  // namespace TarvoScripts
