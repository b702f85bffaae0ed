#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/physics/JointTypes.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

class MotoController;

// Springs the front fork and the rear swingarm by configuring their joints once at first
// enable, and keeps the visible fork and rear shock spring in step every frame.
class MotoSuspensionManager : public platform::Component {
 public:
  // Suspension on (springy joints, visual updates) or off (joints locked, no visual updates).
  bool enable = false;
  // Object carrying the front suspension's joint (vertical travel along its Y axis).
  platform::Ref<platform::GameObject> fSuspension;
  // Object carrying the rear suspension's joint (swing about its X axis).
  platform::Ref<platform::GameObject> rSuspension;
  // N/m and N·s/m of the front vertical drive.
  float frontSpring = 0;
  float frontDamper = 0;
  // N·m/rad and N·m·s/rad of the rear swing drive.
  float rearSpring = 0;
  float rearDamper = 0;
  // Visible fork: takes the handlebar's world rotation every frame.
  platform::Ref<platform::GameObject> frontSuspensionMesh;
  // Visible rear shock spring: its local Y scale shrinks as the swingarm swings up.
  platform::Ref<platform::GameObject> spring;
  platform::Ref<MotoController> motoController;
  platform::JointDrive frontDrive{0, 0, 0};
  platform::JointDrive rearDrive{0, 0, 0};
  platform::SoftJointLimit frontLimit;
  platform::SoftJointLimitSpring frontLimitSpring;
  platform::Vec3 springRestScale;

  MotoSuspensionManager() = default;
  MotoSuspensionManager(const MotoSuspensionManager&) = default;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace TarvoScripts
