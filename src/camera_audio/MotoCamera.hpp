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

  // Sphere swept along the line of sight: keeps the near plane (0.3 m, 60 degrees) off walls.
  static constexpr float kClearRadius = 0.35f;  // m
  // Closest the camera comes to the look point, clear of the rider's back.
  static constexpr float kMinBoom = 1.5f;  // m
  static constexpr float kPullInTime = 0.05f;   // s, smoothing time moving in
  static constexpr float kEaseOutTime = 0.4f;   // s, smoothing time moving back out

  // How far the line of sight is shortened now, in metres (0 with nothing in the way).
  float pulledIn() const { return pull_; }

  void onStart() override;
  void onLateUpdate() override;

 private:
  // Distance along `dir` from `from` to the first static, solid collider, at most `length`.
  float clearLength(const platform::Vec3& from, const platform::Vec3& dir, float length) const;

  float pull_ = 0.0f;
  float pullVelocity_ = 0.0f;
};

}  // namespace TarvoScripts
