#pragma once
#include <cstdint>

#include "platform/animation/MultiAimConstraint.hpp"
#include "platform/animation/MultiParentConstraint.hpp"
#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "sim/NoiseProperties.hpp"

namespace TarvoScripts {

class MotoController;
class MotoAnimController;

// Beside MotoAnimController on the animated rider. After the animator has posed him, the rig's
// constraints pull the hips, chest, head and throttle hand toward target objects; this moves
// those targets every frame from the bike's state: the body leans with the lean input, sways
// against the bike's acceleration and pitches with it, the chest rises and the head goes back
// in a wheelie, the head drifts with the air speed in freestyle jumps, and the throttle hand
// turns with the gear ratio. It also sets how strongly the hip, chest and head constraints act.
class MotoProceduralIKHandler : public platform::Component {
 public:
  platform::Ref<MotoController> motoController;
  platform::Ref<MotoAnimController> animController;
  platform::Ref<platform::GameObject> hipTarget, chestTarget, headAimTarget, rightHandTarget;
  // (min, max) limits of each constraint's weight, 0..1.
  platform::Vec2 chestIKRange;
  platform::Vec2 hipIKRange;
  platform::Vec2 headIKRange;
  platform::Ref<platform::TwoBoneIKConstraint> chestConstraint;
  platform::Ref<platform::MultiParentConstraint> hipConstraint;
  platform::Ref<platform::MultiAimConstraint> headConstraint;
  platform::Vec3 hipRestPosition, chestRestPosition, headAimRestPosition, rightHandRestPosition;
  platform::Quat rightHandRestRotation;
  // A slow random glance: moves the head aim target sideways by up to noiseRange / 2.
  NoiseProperties noiseProperties;
  float chestRestPitch = 0, hipRestPitch = 0;  // degrees, 0..360
  platform::Vec3 airVelocityOffset;
  platform::Vec3 smoothedInertia;  // world axes
  platform::Vec3 localInertia;
  platform::Vec3 inertiaVelocity;
  float gearBlend = 0;
  float bikePitch = 0;  // degrees, -180..180
  float airBlend = 0;
  float wheelieLift = 0;
  // The noise's smoothed value, metres.
  float noiseOffset = 0;

  MotoProceduralIKHandler() = default;
  MotoProceduralIKHandler(const MotoProceduralIKHandler&) = default;

  void onStart() override;
  void onUpdate() override;

 private:
  void updateNoise(float dt);
  float noiseGoal_ = 0, noiseTimer_ = 0, noiseInterval_ = 0;
  int noiseCount_ = 0;
  uint32_t noiseSeed_ = 0x2545F491u;
};

}  // namespace TarvoScripts
