#include "controls/ManagerController.hpp"

#include "platform/scene/Scene.hpp"

void ManagerController::onStart() { mobileController = scene().findObjectOfType<TarvoScripts::MobileController>(); }

void ManagerController::onUpdate() {
  // Missing sets (a scene with fewer than three) are skipped; the mode is still written.
  auto show = [this](size_t i, bool on) {
    if (i < controllerSets.size())
      if (platform::GameObject* g = controllerSets[i].get()) g->setActive(on);
  };
  show(0, false);
  show(1, controller == ControllerMode::analogic);
  show(2, controller == ControllerMode::joystick);
  TarvoScripts::MobileController* mc = mobileController.get();
  if (!mc) return;
  if (controller == ControllerMode::analogic) mc->selectController = 1;
  if (controller == ControllerMode::joystick) mc->selectController = 0;
}
