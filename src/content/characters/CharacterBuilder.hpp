#pragma once
// Builds a humanoid character: the bone objects named as the humanoid skeleton names them
// ("mixamorig:Hips" directly below the root, down to the toes), a Skeleton on the root, and a
// "Model" object with one SkinnedMeshRenderer per part of the outfit, each with a material of
// its own so that a skin can recolour it (materials["jacket"]->color = ...).
//
//   auto look = loadCharacterDescription(characterAssetPath("rider.json"));
//   CharacterParts c = buildCharacter(scene, *look, &bikeRoot);
//   c.bones[humanoid::RightHand]->transform().position();
#include <array>
#include <map>
#include <string>

#include "content/characters/CharacterFiles.hpp"
#include "content/characters/HumanoidSkeleton.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
class Skeleton;
}

namespace content {

struct CharacterParts {
  platform::GameObject* root = nullptr;
  platform::GameObject* model = nullptr;  // the visible surfaces; hiding it hides the character
  platform::Skeleton* skeleton = nullptr;
  std::array<platform::GameObject*, humanoid::kBoneCount> bones{};
  std::map<std::string, platform::MaterialPtr> materials;  // by outfit part
  float height = humanoid::kReferenceHeight;
};

// Without `withMeshes` only the bones are made (a pose source nobody sees).
CharacterParts buildCharacter(platform::Scene& scene, const CharacterDescription& look,
                              platform::GameObject* parent = nullptr, bool withMeshes = true);

// The description used when a character file is refused: the game still has someone to show.
CharacterDescription fallbackCharacter(const std::string& outfit);

}  // namespace content
