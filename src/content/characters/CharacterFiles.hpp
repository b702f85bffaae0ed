#pragma once
// The character files of assets/characters/: a character's description (outfit, size, colours)
// and clip files (key poses of the humanoid's bones). One reader serves both; a malformed or
// incomplete file is refused as a whole, with a log line per fault naming the file and field.
//
//   auto rider = loadCharacterDescription(characterAssetPath("rider.json"));
//   auto clips = loadClipFile(characterAssetPath("clips/riding.json"));
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.hpp"
#include "platform/core/Color.hpp"

namespace content {

struct CharacterDescription {
  std::string file;
  std::string name;
  std::string outfit;    // "rider" or "street"
  float height = 1.78f;  // m, standing
  float build = 1.0f;    // girth factor
  std::map<std::string, platform::Color> colours;  // one per part of the outfit
};

// The parts of an outfit, each a material the game may recolour; empty for an unknown outfit.
const std::vector<std::string>& outfitParts(std::string_view outfit);

// assets/characters/<fileName> ($EMPINA_ASSETS/characters when set); absolute paths as given.
std::string characterAssetPath(const std::string& fileName);

std::optional<CharacterDescription> loadCharacterDescription(const std::string& path);

// A clip file: {"clips": [{"name", "length" (s), "loop", "rootVelocity" (m/s, optional),
// "keys": [{"t" (s), "hips" (m, optional), "pose": {bone name: [x, y, z] degrees}}]}]}. A key
// keeps every bone it does not name as the key before it had it (the first key's unnamed bones
// stay in the T-pose); a looping clip ends on its first key, so that it wraps without a jump.
std::optional<std::vector<platform::ClipPtr>> loadClipFile(const std::string& path);

}  // namespace content
