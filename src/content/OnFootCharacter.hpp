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

// What buildOnFootCharacter made.
struct OnFootCharacter {
  platform::GameObject* root = nullptr;  // tag "Player": body, capsule, behaviours
  platform::GameObject* camera = nullptr;  // "CameraPersonagem": camera, orbit camera, listener
  platform::GameObject* headMark = nullptr;  // skeleton/.../Head_end/mark, inactive
  BasicBehaviourMobile* manager = nullptr;
  MoveBehaviourMobile* move = nullptr;
  AimBehaviourBasicMobile* aim = nullptr;
  FlyBehaviourMobile* fly = nullptr;
  EntrarNoCarro* vehicles = nullptr;
  ThirdPersonOrbitCamBasicMobile* orbit = nullptr;
};

// The on-foot character standing at `feet` facing `yawDegrees`: a 1.8 m capsule body (70 kg,
// upright, friction 0.6 of its own), the behaviour manager with walk, aim and fly, the stride,
// the vehicle switch, a figure with the skeleton names the tutorial's head marker path uses,
// and the orbit camera following it (turned by a free finger too).
OnFootCharacter buildOnFootCharacter(platform::Scene& scene, const platform::Vec3& feet, float yawDegrees);
