#pragma once
#include <vector>

#include "controls/MobileController.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

enum class ControllerMode { none = 0, analogic = 1, joystick = 2 };

// The riding scene's control switcher: every frame it writes the requested mode into the bike's
// touch controls and shows the matching control set (1 for the stick, 2 for the steering
// buttons; set 0 always hidden). While it runs it overrides the mode the touch controls loaded
// from the store; the stored choice itself is left alone.
class ManagerController : public platform::Component {
 public:
  ControllerMode controller = ControllerMode::none;
  std::vector<platform::Ref<platform::GameObject>> controllerSets;  // three at least
  platform::Ref<TarvoScripts::MobileController> mobileController;   // found at first enable

  void onStart() override;
  void onUpdate() override;

  void ControllerAnalogic() { controller = ControllerMode::analogic; }
  void ControllerJoytick() { controller = ControllerMode::joystick; }
};
