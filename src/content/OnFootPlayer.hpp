#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

class BasicBehaviourMobile;
class MoveBehaviourMobile;
class AimBehaviourBasicMobile;
class FlyBehaviourMobile;
class EntrarNoCarro;
class ThirdPersonOrbitCamBasicMobile;
namespace platform {
class Animator;
}

namespace content {

// What buildOnFootPlayer made.
struct OnFootPlayer {
  platform::GameObject* root = nullptr;  // tag "Player": body, capsule, behaviours
  platform::GameObject* camera = nullptr;  // "CameraPersonagem": camera, orbit camera, listener
  platform::GameObject* look = nullptr;      // the street character under the root
  platform::Animator* animator = nullptr;    // its animator; null with the fallback figure
  platform::GameObject* headMark = nullptr;  // skeleton/.../Head_end/mark, inactive
  BasicBehaviourMobile* manager = nullptr;
  MoveBehaviourMobile* move = nullptr;
  AimBehaviourBasicMobile* aim = nullptr;
  FlyBehaviourMobile* fly = nullptr;
  EntrarNoCarro* vehicles = nullptr;
  ThirdPersonOrbitCamBasicMobile* orbit = nullptr;
};

// The on-foot character standing at `feet` facing `yawDegrees`: the street character in a
// capsule body of its height (70 kg, upright, friction 0.6 of its own), the behaviour manager
// with walk, aim and fly, the stride, the vehicle switch, the tutorial's head marker, and the
// orbit camera following it (turned by a free finger too).
OnFootPlayer buildOnFootPlayer(platform::Scene& scene, const platform::Vec3& feet, float yawDegrees);

}  // namespace content
