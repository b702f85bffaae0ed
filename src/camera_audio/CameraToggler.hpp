#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// Cycles the riding scene through its cameras with a button, one active at a time, and shows
// a group of objects with camera 1 only and another with every other camera.
class CameraToggler : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> Cameras;
  // Shown with every camera except index 1.
  std::vector<platform::Ref<platform::GameObject>> Objetos;
  // Shown only with camera index 1.
  std::vector<platform::Ref<platform::GameObject>> can1;
  int currentCam = 0;

  void onStart() override;
  void onUpdate() override;

  // Makes camera `index` the only active one.
  void setCam(int index);
  // The camera button: the next camera, after the last the first.
  void toggleCam();
};
