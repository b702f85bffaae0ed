#pragma once
// The game's humanoid skeleton: bone names, parents and rest offsets of an adult 1.78 m tall
// standing in a T-pose (arms out along -X and +X, facing +Z, feet on y = 0). Every bone's rest
// rotation is the identity, so a clip's rotation of a bone is its turn from the T-pose.
#include <array>
#include <string_view>

#include "platform/core/Vec3.hpp"

namespace content::humanoid {

enum Bone : int {
  Hips, Spine, Spine1, Spine2, Neck, Head,
  LeftShoulder, LeftArm, LeftForeArm, LeftHand,
  RightShoulder, RightArm, RightForeArm, RightHand,
  LeftUpLeg, LeftLeg, LeftFoot, LeftToeBase,
  RightUpLeg, RightLeg, RightFoot, RightToeBase,
  kBoneCount
};

struct BoneInfo {
  std::string_view name;
  int parent;              // -1 for the hips
  platform::Vec3 offset;   // metres from the parent joint at 1.78 m tall
};

const std::array<BoneInfo, kBoneCount>& bones();
// Rest position of a bone's joint above the feet, for a character `height` metres tall.
platform::Vec3 restPosition(int bone, float height = 1.78f);
// Path from the character's root object ("mixamorig:Hips/mixamorig:Spine/...").
const std::string_view bonePath(int bone);
int boneByName(std::string_view name);  // -1 when unknown

inline constexpr float kReferenceHeight = 1.78f;

}  // namespace content::humanoid
