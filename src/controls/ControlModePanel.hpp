#pragma once

struct RidingHud;
class ManagerController;
class ADSMD;
class RewardedReturnAdMob;

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// What buildControlModePanel made.
struct ControlModePanel {
  platform::GameObject* panel = nullptr;
  ManagerController* switcher = nullptr;
  ADSMD* buttons = nullptr;
  RewardedReturnAdMob* offer = nullptr;
};

// The control-mode panel on the riding HUD, a row in its left column under the stunt tabs: "SETAS" switches the steering to
// the two buttons, "JOYSTICK" to the stick (both also note the choice), "ANÚNCIO" shows the
// scene's interstitial advert and "VÍDEO" the scene's second rewarded offer. The switcher starts
// on the mode the touch controls loaded.
ControlModePanel buildControlModePanel(platform::Scene& scene, const RidingHud& hud);
