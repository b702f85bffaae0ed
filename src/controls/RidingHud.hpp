#pragma once
#include <functional>

#include "controls/MobileButtonHandler.hpp"
#include "controls/MobileController.hpp"
#include "controls/RidingJoystick.hpp"
#include "controls/botaomanobras.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"

// What buildRidingHud made. Pointers stay valid while the HUD's objects live; the controls are
// null when the touch controls were left out (--no-touch-controls).
struct RidingHud {
  platform::GameObject* canvas = nullptr;
  TarvoScripts::MobileController* controller = nullptr;
  TarvoScripts::MobileButtonHandler* forward = nullptr;
  TarvoScripts::MobileButtonHandler* backward = nullptr;
  TarvoScripts::MobileButtonHandler* left = nullptr;
  TarvoScripts::MobileButtonHandler* right = nullptr;
  TarvoScripts::MobileButtonHandler* wheelie = nullptr;
  TarvoScripts::MobileButtonHandler* wheelierear = nullptr;
  RidingJoystick* joystick = nullptr;
  // The steering buttons' group and the stick's: the stored mode shows one of them.
  platform::GameObject* steerButtons = nullptr;
  platform::GameObject* stick = nullptr;
  platform::Text* speedText = nullptr;
  botaomanobras* stuntPanel = nullptr;
  platform::GameObject* leaveGroup = nullptr;
  // Under the stunt tabs at the left edge, anchored and pivoted at its top-left corner: the
  // scene's own buttons (the horn, the control-mode panel) go here, so they follow the tabs
  // when those move clear of the advert banner. Null without the touch controls.
  platform::GameObject* leftColumn = nullptr;
  // Size of a stunt tab in canvas units (a touch target of the smallest size).
  float tabSize = 0;
  // Size of a riding button in canvas units (the canvas is 1080 units tall).
  float buttonSize = 0;
};

struct RidingHudOptions {
  // The leave-the-bike button's action; without one there is no leave button.
  std::function<void()> onLeaveBike;
};

// The riding interface of a phone held in landscape, on a canvas of its own: the left thumb
// steers (two buttons or the stick, by the stored "idselectController"), the right thumb holds
// throttle, brake, front wheelie and rear lift; the speed readout, the stunt panel and the
// leave-the-bike group are wired into the bike's MotoController. Keys and gamepads press the
// same on-screen controls. With LaunchOptions::noTouchControls the riding controls and the
// bike's MobileController are left out, so the simulation's keyboard path rides.
RidingHud buildRidingHud(platform::Scene& scene, platform::GameObject& bike, const RidingHudOptions& options = {});
