/*
 * Assembles animation state graphs from named clips: one graph for a rider, and one per body
 * height for a character on foot. Each builder fetches its file through a shared cache, looks up
 * all the clips it needs, and only then starts adding states, so no half-built controller gets
 * out. Finished controllers stay in function statics, null results included. Callers asking for
 * the same thing therefore share one object, and a failed build is not tried again.
 */
#include "content/characters/CharacterAnimations.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/characters/CharacterFiles.hpp"
#include "content/characters/LocomotionClips.hpp"
#include "platform/core/Log.hpp"

namespace content {

using platform::AnimatorController;
using platform::ClipPtr;
using platform::ConditionMode;
using platform::ControllerPtr;

namespace {
using ClipSet = std::map<std::string, ClipPtr>;

// The clips of one file by name, loaded at the first call; empty when the file was refused.
const std::optional<ClipSet>& clipFile(const std::string& file) {
  // A refused file is kept as an empty optional, so later calls neither read it again nor repeat
  // its log lines. The returned references stay valid as more files are added, because std::map
  // does not move its elements.
  static std::map<std::string, std::optional<ClipSet>> cache;
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  std::optional<ClipSet> set;
  if (auto clips = loadClipFile(characterAssetPath(file))) {
    set.emplace();
    // When two clips in a file share a name, the later one replaces the earlier.
    for (ClipPtr& c : *clips) (*set)[c->name] = std::move(c);
  }
  return cache.emplace(file, std::move(set)).first->second;
}

// Clears `ok` instead of stopping the caller, so looking up all clips before testing `ok` logs
// each missing one in a single run. It never sets `ok` to true; the caller must start it that way.
ClipPtr need(const ClipSet& set, const std::string& file, const char* name, bool& ok) {
  auto it = set.find(name);
  if (it != set.end()) return it->second;
  platform::log::error("Character file {}: no clip \"{}\"; the character is not built", characterAssetPath(file), name);
  ok = false;
  return nullptr;
}
}  // namespace

ControllerPtr riderController() {
  static ControllerPtr built = []() -> ControllerPtr {
    const std::string file = "clips/riding.json";
    const auto& set = clipFile(file);
    if (!set) return nullptr;
    bool ok = true;
    auto idle = need(*set, file, "MotoIdle", ok), start = need(*set, file, "MotoIdleToStart", ok);
    auto reverse = need(*set, file, "MotoReverse", ok), air = need(*set, file, "MotoAir", ok);
    auto off = need(*set, file, "MotoOffBike", ok);
    if (!ok) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("Speed");
    c->addBool("isAirborne");
    c->addState("OnBike", idle);
    c->addState("Riding", start);
    c->addState("Reverse", reverse);
    c->addState("Air", air);
    c->addState("OffBike", off);
    c->defaultState = "OnBike";
    // The start and stop speeds differ so that the clips do not flicker around one value: at 0.4
    // m/s a rider in "OnBike" stays there (0.5 is needed), and one in "Riding" stays too (below
    // 0.25 is needed). Reverse likewise starts below -0.2 and ends above -0.1.
    c->addTransition("OnBike", "Riding", 0.2f).when("Speed", ConditionMode::Greater, kRiderStartSpeed);
    c->addTransition("OnBike", "Reverse", 0.25f).when("Speed", ConditionMode::Less, kRiderReverseSpeed);
    c->addTransition("Reverse", "OnBike", 0.25f).when("Speed", ConditionMode::Greater, kRiderReverseSpeed * 0.5f);
    c->addTransition("Riding", "Air", 0.25f).when("isAirborne", ConditionMode::If);
    c->addTransition("Air", "Riding", 0.2f).when("isAirborne", ConditionMode::IfNot);
    c->addTransition("Riding", "OnBike", 0.35f)
        .when("Speed", ConditionMode::Less, kRiderStopSpeed)
        .when("isAirborne", ConditionMode::IfNot);
    return c;
  }();
  return built;
}

ControllerPtr onFootController(float height) {
  static std::map<int, ControllerPtr> byHeight;
  // Rounds to whole millimetres so that the map is not keyed by a float: 1.78 gives 1780. Heights
  // that round alike share the controller of whichever was asked for first.
  const int key = static_cast<int>(height * 1000.0f + 0.5f);
  if (auto it = byHeight.find(key); it != byHeight.end()) return it->second;
  const std::string file = "clips/onfoot.json";
  const auto& set = clipFile(file);
  if (!set) return byHeight[key] = nullptr;
  bool ok = true;
  auto jump = need(*set, file, "Jump", ok), fall = need(*set, file, "Fall", ok), land = need(*set, file, "Land", ok);
  auto aim = need(*set, file, "Aim", ok), fly = need(*set, file, "Fly", ok);
  if (!ok) return byHeight[key] = nullptr;
  // Only these gait clips depend on height; the clips from the file are the same objects in every
  // controller.
  auto gait = locomotionClips(height);
  auto c = std::make_shared<AnimatorController>();
  c->addFloat("Speed");
  c->addFloat("H");
  c->addFloat("V");
  c->addBool("Jump");
  // Starts true, since a false value would meet the "Locomotion" to "Fall" conditions before the
  // game has set anything.
  c->addBool("Grounded", true);
  c->addBool("Aim");
  c->addBool("Fly");
  c->addBlendState("Locomotion", "Speed", {{gait[0], 0.0f}, {gait[1], 0.35f}, {gait[2], 1.0f}, {gait[3], 2.0f}});
  c->addState("Jump", jump);
  c->addState("Fall", fall);
  c->addState("Land", land);
  c->addState("Aim", aim);
  c->addState("Fly", fly);
  c->defaultState = "Locomotion";
  c->addTransition("", "Fly", 0.3f).when("Fly", ConditionMode::If);
  // When flight ends in the air the conditions of both exits from "Fly" hold, on the ground only
  // those of the second; the narrower one is added first.
  c->addTransition("Fly", "Fall", 0.3f).when("Fly", ConditionMode::IfNot).when("Grounded", ConditionMode::IfNot);
  c->addTransition("Fly", "Locomotion", 0.3f).when("Fly", ConditionMode::IfNot);
  c->addTransition("Locomotion", "Jump", 0.1f).when("Jump", ConditionMode::If);
  c->addTransition("Locomotion", "Aim", 0.2f).when("Aim", ConditionMode::If);
  c->addTransition("Aim", "Locomotion", 0.25f).when("Aim", ConditionMode::IfNot);
  c->addTransition("Jump", "Land", 0.1f).when("Jump", ConditionMode::IfNot).when("Grounded", ConditionMode::If);
  c->addTransition("Jump", "Fall", 0.25f).when("Grounded", ConditionMode::IfNot).exitAt(0.9f);
  // Requiring "Jump" to be off leaves a take-off to the "Jump" state, even when ground contact is
  // lost in the same frame.
  c->addTransition("Locomotion", "Fall", 0.3f).when("Grounded", ConditionMode::IfNot).when("Jump", ConditionMode::IfNot);
  c->addTransition("Fall", "Land", 0.08f).when("Grounded", ConditionMode::If);
  c->addTransition("Land", "Locomotion", 0.2f).exitAt(0.8f);
  return byHeight[key] = c;
}

}  // namespace content
