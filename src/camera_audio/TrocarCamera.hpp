#pragma once
#include "platform/render/Camera.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

// Swaps between two cameras with a button.
class TrocarCamera : public platform::Component {
 public:
  platform::Ref<platform::Camera> camera1;
  platform::Ref<platform::Camera> camera2;
  bool firstCameraShown = true;

  void onStart() override;
  // The button: shows the other camera.
  void SwitchCamera();
};
