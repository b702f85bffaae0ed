/*
 * Holds the rest skeleton as one table and derives the rest from it: joint positions by adding
 * offsets up the parent chain, object paths by joining names down it, and bone numbers by
 * searching names. Table and paths are built at first use and then stay unchanged, so references
 * and views into them remain valid.
 */
#include "content/characters/HumanoidSkeleton.hpp"

#include <string>

namespace content::humanoid {

using platform::Vec3;

const std::array<BoneInfo, kBoneCount>& bones() {
  // Rows must follow the order of the `Bone` enum, whose values index this table. Each parent must
  // also stand before its children, as the path building below and the creation of bone objects
  // depend on it.
  static const std::array<BoneInfo, kBoneCount> table{{
      {"mixamorig:Hips", -1, {0, 0.98f, 0}},
      {"mixamorig:Spine", Hips, {0, 0.10f, 0}},
      {"mixamorig:Spine1", Spine, {0, 0.12f, 0}},
      {"mixamorig:Spine2", Spine1, {0, 0.12f, 0}},
      {"mixamorig:Neck", Spine2, {0, 0.17f, 0}},
      {"mixamorig:Head", Neck, {0, 0.09f, 0.01f}},
      {"mixamorig:LeftShoulder", Spine2, {-0.06f, 0.12f, 0}},
      {"mixamorig:LeftArm", LeftShoulder, {-0.12f, 0, 0}},
      {"mixamorig:LeftForeArm", LeftArm, {-0.28f, 0, 0}},
      {"mixamorig:LeftHand", LeftForeArm, {-0.25f, 0, 0}},
      {"mixamorig:RightShoulder", Spine2, {0.06f, 0.12f, 0}},
      {"mixamorig:RightArm", RightShoulder, {0.12f, 0, 0}},
      {"mixamorig:RightForeArm", RightArm, {0.28f, 0, 0}},
      {"mixamorig:RightHand", RightForeArm, {0.25f, 0, 0}},
      {"mixamorig:LeftUpLeg", Hips, {-0.095f, -0.05f, 0}},
      {"mixamorig:LeftLeg", LeftUpLeg, {0, -0.43f, 0}},
      {"mixamorig:LeftFoot", LeftLeg, {0, -0.42f, 0}},
      {"mixamorig:LeftToeBase", LeftFoot, {0, -0.055f, 0.13f}},
      {"mixamorig:RightUpLeg", Hips, {0.095f, -0.05f, 0}},
      {"mixamorig:RightLeg", RightUpLeg, {0, -0.43f, 0}},
      {"mixamorig:RightFoot", RightLeg, {0, -0.42f, 0}},
      {"mixamorig:RightToeBase", RightFoot, {0, -0.055f, 0.13f}},
  }};
  return table;
}

Vec3 restPosition(int bone, float height) {
  Vec3 p{};
  // Plain addition is enough because rest rotations are the identity. For `LeftFoot` the heights
  // are -0.42 - 0.43 - 0.05 + 0.98 = 0.08 m, and at 1.60 m tall the scaling makes that about
  // 0.072.
  for (int b = bone; b >= 0; b = bones()[static_cast<size_t>(b)].parent) p += bones()[static_cast<size_t>(b)].offset;
  return p * (height / kReferenceHeight);
}

const std::string_view bonePath(int bone) {
  static const std::array<std::string, kBoneCount> paths = [] {
    std::array<std::string, kBoneCount> out;
    for (int b = 0; b < kBoneCount; ++b) {
      const BoneInfo& i = bones()[static_cast<size_t>(b)];
      // The parent's path is already complete here, so each bone only appends its own name to it.
      out[static_cast<size_t>(b)] = i.parent < 0 ? std::string(i.name) : out[static_cast<size_t>(i.parent)] + "/" + std::string(i.name);
    }
    return out;
  }();
  // `bone` must be a real bone number; the -1 that `boneByName` gives for an unknown name has to
  // be caught before this call.
  return paths[static_cast<size_t>(bone)];
}

// Compares the full name including its prefix, so "Hips" alone is not found.
int boneByName(std::string_view name) {
  for (int b = 0; b < kBoneCount; ++b)
    if (bones()[static_cast<size_t>(b)].name == name) return b;
  return -1;
}

}  // namespace content::humanoid
