/*
 * Reads character descriptions and clip files, and finds where they lie on disk. The reader
 * collects faults while the loaders carry on, so one pass can report several; values read after a
 * fault are dropped when `refuse` makes the loader return nothing. Clip keys are sparse in the
 * file and are expanded here into a full pose of the skeleton per key.
 */
#include "content/characters/CharacterFiles.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "content/TuningReader.hpp"
#include "content/characters/HumanoidSkeleton.hpp"
#include "platform/core/Log.hpp"

#ifndef EMPINA_ASSETS_DIR
#define EMPINA_ASSETS_DIR "assets"
#endif

namespace content {

using platform::ClipPtr;
using platform::Quat;
using platform::Vec3;

// The lists are static, so the returned reference outlives the call. The names double as keys of
// the `colours` map, and the loader takes an empty list as the sign of an unknown outfit.
const std::vector<std::string>& outfitParts(std::string_view outfit) {
  static const std::vector<std::string> rider{"skin", "helmet", "visor", "jacket", "stripe", "gloves", "trousers", "boots"};
  static const std::vector<std::string> street{"skin", "hair", "shirt", "trousers", "shoes"};
  static const std::vector<std::string> none;
  return outfit == "rider" ? rider : outfit == "street" ? street : none;
}

// The environment variable wins over the compiled-in directory, and an empty one counts as unset.
std::string characterAssetPath(const std::string& fileName) {
  if (!fileName.empty() && fileName.front() == '/') return fileName;
  const char* env = std::getenv("EMPINA_ASSETS");
  const std::string root = env && *env ? env : EMPINA_ASSETS_DIR;
  return root + "/characters/" + fileName;
}

namespace {
// Returns true when the caller must drop its result; with no faults it logs nothing.
bool refuse(const TuningReader& r, const std::string& path, const char* what) {
  if (r.ok()) return false;
  for (const auto& e : r.errors()) platform::log::error("{}", e);
  platform::log::error("Character file {} refused: {} fault(s); the {} is not used", path, r.errors().size(), what);
  return true;
}
}  // namespace

std::optional<CharacterDescription> loadCharacterDescription(const std::string& path) {
  TuningReader r = TuningReader::load(path, "Character file");
  CharacterDescription d;
  d.file = path;
  if (r.ok()) {
    d.name = r.string("name");
    d.outfit = r.string("outfit");
    d.height = r.number("height", 1.4f, 2.1f);
    d.build = r.number("build", 0.8f, 1.3f);
    const auto& parts = outfitParts(d.outfit);
    // Tested only while there is no fault yet, so an outfit that could not be read is not reported
    // a second time as unknown.
    if (r.ok() && parts.empty()) r.fail("outfit", "must be \"rider\" or \"street\", not \"" + d.outfit + "\"");
    for (const std::string& p : parts) d.colours[p] = r.color("colours." + p);
    r.reportUnknownFields();
  }
  if (refuse(r, path, "character")) return std::nullopt;
  return d;
}

std::optional<std::vector<ClipPtr>> loadClipFile(const std::string& path) {
  TuningReader r = TuningReader::load(path, "Character file");
  std::vector<ClipPtr> clips;
  if (r.ok()) {
    const size_t n = r.listSize("clips", 1);
    for (size_t c = 0; c < n; ++c) {
      const std::string f = "clips." + std::to_string(c);
      auto clip = std::make_shared<platform::AnimationClip>();
      clip->name = r.string(f + ".name");
      clip->length = r.number(f + ".length", 0.01f, 600.0f);
      clip->loop = r.boolean(f + ".loop");
      if (r.has(f + ".rootVelocity")) clip->rootVelocity = r.vec3(f + ".rootVelocity", -50, 50);
      const size_t keys = r.listSize(f + ".keys", 1);
      // Declared outside the key loop, which is what carries values over: an arm set to 74 degrees
      // in key 0 and not named in key 1 is written as 74 again.
      std::array<Vec3, humanoid::kBoneCount> euler{};
      Vec3 hips = humanoid::restPosition(humanoid::Hips);
      bool movesHips = false;
      float lastT = -1;
      for (size_t k = 0; k < keys; ++k) {
        const std::string kf = f + ".keys." + std::to_string(k);
        // Tolerates a time slightly past the end from rounding: with a length of 2 s, 2.0001 is
        // accepted and stored as 2.
        const float t = std::min(r.number(kf + ".t", 0, clip->length * 1.0001f), clip->length);
        // Times must strictly increase, so equal ones are refused; `lastT` starts at -1 to let a
        // first key at 0 through.
        if (r.ok() && t <= lastT) r.fail(kf + ".t", "must come after the key before it");
        lastT = t;
        if (r.has(kf + ".hips")) {
          hips = r.vec3(kf + ".hips", -10, 10);
          movesHips = true;
        }
        for (const std::string& bone : r.keys(kf + ".pose")) {
          const std::string bf = kf + ".pose." + bone;
          int b = humanoid::boneByName(bone);
          if (b < 0) {
            r.fail(bf, "names no bone of the humanoid");
            // Skips the assignment below, where -1 would index outside the array.
            continue;
          }
          euler[static_cast<size_t>(b)] = r.vec3(bf, -720, 720);
        }
        for (int b = 0; b < humanoid::kBoneCount; ++b)
          clip->track(humanoid::bonePath(b)).rotation.push_back({t, Quat::euler(euler[static_cast<size_t>(b)])});
        clip->track(humanoid::bonePath(humanoid::Hips)).position.push_back({t, hips});
      }
      // Closes the loop only if the last key falls short of the end. With a length of 1.2 s and a
      // last key at 0.9, each filled track gets its first value again at 1.2, leaving 0.3 s to
      // return to it.
      if (r.ok() && clip->loop && lastT < clip->length)
        for (auto& tr : clip->tracks) {
          if (!tr.rotation.empty()) tr.rotation.push_back({clip->length, tr.rotation.front().value});
          if (!tr.position.empty()) tr.position.push_back({clip->length, tr.position.front().value});
        }
      // If no key gave a hips position, the track holds only the rest position at the reference
      // height, which would be wrong for other body heights, so it is emptied.
      if (!movesHips) clip->track(humanoid::bonePath(humanoid::Hips)).position.clear();
      clips.push_back(std::move(clip));
    }
    r.reportUnknownFields();
  }
  if (refuse(r, path, "clip file")) return std::nullopt;
  return clips;
}

}  // namespace content
