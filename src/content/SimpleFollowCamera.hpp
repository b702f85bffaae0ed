#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace content {

// Keeps its camera behind and above a target, turned with the target's heading only (no lean,
// no pitch), after all frame work. A stand-in until the bike's chase camera is fitted.
class SimpleFollowCamera : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;
  float distance = 5.5f;      // metres behind the target
  float height = 2.0f;        // metres above it
  float lookHeight = 0.8f;    // metres above the target's origin the camera looks at
  float followRate = 6.0f;    // 1/s: how fast the camera closes on its place

  SimpleFollowCamera() = default;
  SimpleFollowCamera(const SimpleFollowCamera&) = default;

  void onStart() override;
  void onLateUpdate() override;

 private:
  platform::Vec3 goal() const;
};

}  // namespace content
