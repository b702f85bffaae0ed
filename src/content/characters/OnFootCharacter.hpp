#pragma once
// A character that walks about: the humanoid of a character file (assets/characters/) with an
// Animator playing the on-foot controller (see CharacterAnimations.hpp). Refused character or
// clip files build nothing (the faults are logged) and give nullopt.
//
//   auto walker = spawnOnFootCharacter(scene, "street.json");
//   if (walker) walker->root->getComponent<platform::Animator>()->setFloat("Speed", 1.0f);
#include <optional>
#include <string>

#include "content/characters/CharacterBuilder.hpp"

namespace platform {
class Animator;
}

namespace content {

struct OnFootCharacter {
  CharacterParts character;
  platform::GameObject* root = nullptr;
  platform::Animator* animator = nullptr;
};

std::optional<OnFootCharacter> spawnOnFootCharacter(platform::Scene& scene, const std::string& file,
                                                     platform::GameObject* parent = nullptr);

}  // namespace content
