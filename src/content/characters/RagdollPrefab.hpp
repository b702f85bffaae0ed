#pragma once
// The rider's ragdoll and the pose it follows.
//
// buildRagdollTemplate makes an inactive copy of the rider (bones, look) in which the hips,
// abdomen, chest, head, upper arms, forearms, hands, thighs, shins and feet each carry a rigid
// body with a collider fitted to the limb (about 74 kg in all) and, but for the hips, a
// configurable joint to the nearest body above it with limits a body allows: elbows and knees
// bend one way only, the spine and neck a little, shoulders and hips widely. The game copies
// it when the rider is thrown off and gives the joints their drives.
//
// buildFollowedPose makes the unseen character the ragdoll's drives follow: tagged
// "AnimationToFollow", every bone tagged "TrackedLimb", playing the falling clip.
#include "content/characters/CharacterBuilder.hpp"

namespace content {

struct RagdollLimb {
  int bone;
  float mass;  // kg
};
// The limbs that carry a body, hips first (hierarchy order).
const std::vector<RagdollLimb>& ragdollLimbs();

// Inactive; named "RiderRagdoll". The game puts a copy's root at the bike's chassis height under
// the rider: `hipsHeight` (m, when not negative) puts the hips that far above the root, where
// the seated rider's are (spawnRider's RiderParts::hipsAboveChassis), instead of standing height.
CharacterParts buildRagdollTemplate(platform::Scene& scene, const CharacterDescription& look,
                                    platform::GameObject* parent = nullptr, float hipsHeight = -1);

// Active, no meshes; null animator when the clip file was refused (the pose then stays put).
CharacterParts buildFollowedPose(platform::Scene& scene, const CharacterDescription& look,
                                 platform::GameObject* parent = nullptr);

}  // namespace content
