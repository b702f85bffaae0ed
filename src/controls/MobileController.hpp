#pragma once
#include "controls/MobileButtonHandler.hpp"
#include "sim/TouchControlsMarker.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Joystick.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

// The touch riding controls on the bike's root object: once per physics step they turn the held
// buttons and the on-screen stick into the bike's input axes and wheelie flags. While one sits
// on the bike the simulation's keyboard path stays off (TouchControlsMarker).
class MobileController : public TouchControlsMarker {
 public:
  platform::Ref<MotoController> motoController;
  platform::Ref<MobileButtonHandler> forward, backward;
  platform::Ref<MobileButtonHandler> left, right;
  platform::Ref<MobileButtonHandler> wheelie;
  platform::Ref<MobileButtonHandler> wheelierear;
  // Second copies of the wheelie buttons; no outcome depends on them.
  platform::Ref<MobileButtonHandler> wheelieClone, wheelierearClone;
  platform::Ref<platform::Joystick> fixedJoystick;
  // 0: steering buttons, 1: the stick; any other value steers nothing.
  int selectController = 0;
  // Units per second at which smoothedHorizontal follows the stick.
  float steerSpeed = 2.0f;
  float smoothedHorizontal = 0.0f;

  // Bound to the sensitivity control of the interface.
  void DefinirSensibilidade(float value) { steerSpeed = value; }

  void onStart() override;
  void onFixedUpdate() override;
};

}  // namespace TarvoScripts
