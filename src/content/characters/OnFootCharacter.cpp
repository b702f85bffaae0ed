/*
 * Loads the description and then the on-foot controller before anything is added to the scene, so
 * a refused file leaves no half-built character behind. The root and animator pointers returned
 * refer to objects inside the character just built.
 */
#include "content/characters/OnFootCharacter.hpp"

#include "content/characters/CharacterAnimations.hpp"
#include "platform/animation/Animator.hpp"

namespace content {

std::optional<OnFootCharacter> spawnOnFootCharacter(platform::Scene& scene, const std::string& file,
                                                     platform::GameObject* parent) {
  auto look = loadCharacterDescription(characterAssetPath(file));
  if (!look) return std::nullopt;
  auto controller = onFootController(look->height);
  if (!controller) return std::nullopt;
  OnFootCharacter out;
  out.character = buildCharacter(scene, *look, parent);
  out.root = out.character.root;
  out.animator = &out.root->addComponent<platform::Animator>();
  out.animator->controller = controller;
  return out;
}

}  // namespace content
