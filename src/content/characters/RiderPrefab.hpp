#pragma once
// The rider on a bike: the humanoid of assets/characters/<file> seated on the bike's seat
// below its root, with an Animator playing the rider controller (CharacterAnimations.hpp) and
// the rig that keeps hands on the grips and feet on the pegs:
//
//   Rider                      Animator, Skeleton (the rider's animated object)
//     mixamorig:Hips ...       the bones
//     Model                    the visible rider (characterGeometry)
//     Rig 1                    Rig: its weight scales every constraint below
//       HipIK                  MultiParentConstraint on the hips; first source HipIK/Target
//       ChestIK                TwoBoneIKConstraint Spine, Spine1, Spine2; target ChestIK/Target
//       HeadIK                 MultiAimConstraint on the head; first source HeadIK/Target
//       LeftFootIK             TwoBoneIKConstraint, left foot on its peg
//       LeftFootIdleIK         TwoBoneIKConstraint, left foot on the ground beside the bike
//       RightFootIK            TwoBoneIKConstraint, right foot on its peg
//       LeftHandIK, RightHandIK  TwoBoneIKConstraint, hands on the grips
// Each IK object's target is its child "Target" (and "Hint" where it has one); targets hang in
// the rider's frame, so moving one locally moves it with the bike.
#include <optional>
#include <string>

#include "content/BikePrefab.hpp"
#include "content/characters/CharacterBuilder.hpp"

namespace platform {
class Animator;
class Rig;
class TwoBoneIKConstraint;
}  // namespace platform

namespace content {

struct RiderParts {
  CharacterParts character;
  platform::GameObject* root = nullptr;  // the animated rider
  platform::Animator* animator = nullptr;
  platform::GameObject* rigObject = nullptr;  // "Rig 1"
  platform::Rig* rig = nullptr;
  platform::GameObject *hipIK = nullptr, *chestIK = nullptr, *headIK = nullptr;
  platform::GameObject *leftFootIK = nullptr, *leftFootIdleIK = nullptr, *rightFootIK = nullptr;
  platform::GameObject *leftHandIK = nullptr, *rightHandIK = nullptr;
  float hipsAboveChassis = 0;  // m: the seated hips over the bike root's origin (for the ragdoll)
};

// Seats the rider on `bike` (built by buildBike with its look). A refused character or clip
// file builds nothing (logged) and gives nullopt: the bike rides on without a rider.
std::optional<RiderParts> spawnRider(platform::Scene& scene, BikeParts& bike, const std::string& file = "rider.json");

// Poses the character's bones as `clip` has them at time t (before any animator runs).
void applyClipPose(const CharacterParts& c, const platform::AnimationClip& clip, float t);

}  // namespace content
