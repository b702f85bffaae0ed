#pragma once
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

class VirtualAnalog;
class VirtualButton;
namespace platform {
class Button;
}

namespace content {

// What buildOnFootHud made; pointers stay valid while the canvas lives.
struct OnFootHud {
  platform::GameObject* canvas = nullptr;
  VirtualAnalog* moveStick = nullptr;  // "Horizontal", "Vertical"; double tap: "Sprint"
  VirtualAnalog* lookStick = nullptr;  // "Analog X", "Analog Y"
  VirtualButton* jump = nullptr;
  VirtualButton* sprint = nullptr;
  VirtualButton* aim = nullptr;
  VirtualButton* shoulder = nullptr;
  VirtualButton* fly = nullptr;
  VirtualButton* help = nullptr;        // "Submit": shows the command panel while held
  VirtualButton* nextHint = nullptr;    // "Proxima Dica": a hint zone's second text
  platform::GameObject* enterButton = nullptr;  // inactive until a door zone shows it
  platform::Button* enter = nullptr;
  platform::GameObject* commands = nullptr;     // the command panel, inactive
  float buttonSize = 0;  // canvas units (the canvas is 1080 units tall)
};

// The on-foot controls of a phone held in landscape, on a canvas of their own ("CanvasPersonagem"):
// the left thumb moves with a stick, the right thumb has jump, sprint, aim, shoulder swap and fly
// and a camera stick beside them; a free finger anywhere turns the camera too. Every target is at
// least 9.5 mm at the screen's density. Keys, the mouse and a gamepad press the same controls:
// WASD or arrows move, Space jumps, Left Shift sprints, the right mouse button aims, Q swaps the
// shoulder, F flies, E enters, H shows the commands; a pad's sticks, A, left shoulder, left
// trigger, right shoulder, Y, B and Back.
OnFootHud buildOnFootHud(platform::Scene& scene);

}  // namespace content
