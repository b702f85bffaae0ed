#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Camera;
}

// A developer's view from above: F2 switches its camera on and off. It hovers `height`
// metres over its target, `back` metres behind it, looking down at it.
class AerialView : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;
  float height = 90.0f;
  float back = 70.0f;

  AerialView() = default;
  AerialView(const AerialView&) = default;

  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  platform::Camera* camera() const;
};
