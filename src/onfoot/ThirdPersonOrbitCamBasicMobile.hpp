#pragma once
#include <string>

#include "platform/core/Quat.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Camera;
}

// The on-foot camera: orbits the character at a pivot above it, turned by the camera stick
// ("Analog X", "Analog Y") and, with camTouchscreen, by dragging a finger that holds no stick
// (on a desktop also the mouse, pressed outside the controls). It pulls in toward the pivot in
// 0.2 m steps to keep walls out of the view, and eases its offsets, field of view and pitch
// limit toward the targets the behaviours set. Lives on the object with the Camera.
class ThirdPersonOrbitCamBasicMobile : public platform::Component {
 public:
  platform::Ref<platform::GameObject> player;
  platform::Vec3 pivotOffset{0, 1.7f, 0};  // metres above the character, turned with the yaw only
  platform::Vec3 camOffset{0, 0, -3};       // metres from the pivot, turned with yaw and pitch
  float smooth = 10;                        // offset easing rate, 1/s
  float horizontalAimingSpeed = 6;          // x 60 degrees per second at full stick
  float verticalAimingSpeed = 6;
  float maxVerticalAngle = 30;   // degrees
  float minVerticalAngle = -60;  // degrees
  std::string XAxis = "Analog X";
  std::string YAxis = "Analog Y";
  bool camTouchscreen = false;

  static constexpr float kCollisionStep = 0.2f;  // metres, also the sight casts' sphere radius

  float GetH() const { return angleHorizontal; }
  float GetV() const { return angleVertical; }
  void SetTargetOffsets(const platform::Vec3& newPivotOffset, const platform::Vec3& newCamOffset);
  void ResetTargetOffsets();
  void SetXCamOffset(float x) { targetCamOffset.x = x; }
  void SetYCamOffset(float y) { targetCamOffset.y = y; }
  void ResetYCamOffset() { targetCamOffset.y = camOffset.y; }
  void SetFOV(float fov) { targetFov = fov; }
  void ResetFOV() { targetFov = defaultFov; }
  void SetMaxVerticalAngle(float angle) { targetMaxVerticalAngle = angle; }
  void ResetMaxVerticalAngle() { targetMaxVerticalAngle = maxVerticalAngle; }
  float GetCurrentPivotMagnitude(const platform::Vec3& finalPivotOffset) const {
    return (finalPivotOffset - smoothedPivotOffset).length();
  }

  float targetFieldOfView() const { return targetFov; }
  float pitchLimit() const { return targetMaxVerticalAngle; }
  platform::Vec3 currentCamOffset() const { return smoothedCamOffset; }
  platform::Vec3 currentPivotOffset() const { return smoothedPivotOffset; }
  // The camera offset the last collision test allowed.
  platform::Vec3 clearOffset() const { return clearOffset_; }

  void onCreate() override;
  void onUpdate() override;

 private:
  int FindCameraTouch() const;
  // The mouse dragged outside the controls this frame: its movement in pixels.
  bool mouseDrag(platform::Vec2& delta) const;
  bool SightClearBothWays(const platform::Vec3& p) const;
  bool ForwardSightClear(const platform::Vec3& p) const;
  bool BackwardSightClear(const platform::Vec3& p) const;
  bool isPlayer(const platform::GameObject* g) const;

  float angleHorizontal = 0;
  float angleVertical = 0;
  platform::Ref<platform::Camera> camera_;
  platform::Vec3 smoothedPivotOffset;
  platform::Vec3 smoothedCamOffset;
  platform::Vec3 targetPivotOffset;
  platform::Vec3 targetCamOffset;
  platform::Vec3 clearOffset_;
  float defaultFov = 60;
  float targetFov = 60;
  float targetMaxVerticalAngle = 30;
  bool customOffsetActive = false;
};
