#pragma once
// The surfaces of an outfit, generated in the T-pose of a character of the description's
// height and build: one mesh per part (skin, helmet, jacket...), skinned to the humanoid bones.
#include <string>
#include <vector>

#include "content/characters/CharacterFiles.hpp"
#include "platform/render/Mesh.hpp"

namespace content {

struct OutfitPart {
  std::string name;
  platform::MeshPtr mesh;
};

std::vector<OutfitPart> outfitMeshes(const CharacterDescription& look);

}  // namespace content
