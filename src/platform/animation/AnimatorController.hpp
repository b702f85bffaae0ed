#pragma once
// The state machine an Animator runs: parameters, states and the transitions between them.
// Built once (in code or by the clip loader) and shared by every Animator that plays it.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addFloat("Speed");
//   c->addState("Idle", idleClip);
//   c->addBlendState("Move", "Speed", {{walk, 0.5f}, {run, 1.0f}, {sprint, 2.0f}});
//   c->addTransition("Idle", "Move", 0.2f).when("Speed", ConditionMode::Greater, 0.1f);
//   c->defaultState = "Idle";
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.hpp"

namespace platform {

enum class ParameterType { Float, Bool };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // a bool's default is (defaultValue != 0)
};

// One clip of a 1D blend and the parameter value at which it plays alone.
struct BlendEntry {
  ClipPtr clip;
  float threshold = 0;
};

// A state plays one clip, or a 1D blend of clips by a float parameter (entries in rising
// threshold order; between two thresholds the two neighbours mix linearly, outside the range
// the end clip plays alone). The clips of a blend run in step: one normalised time for all.
struct AnimatorState {
  std::string name;
  ClipPtr clip;
  std::string blendParameter;
  std::vector<BlendEntry> blend;
  float speed = 1.0f;  // playback rate, 0..10
};

enum class ConditionMode { Greater, Less, If, IfNot };

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;  // Greater and Less only
};

// From `from` (empty: from any state but `to` itself) to `to` when every condition holds and,
// with an exit time, once the source state's normalised time has passed it (a looping state
// passes it once per loop). The cross-fade lasts `duration` seconds.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // normalised time of the source state
  float duration = 0.25f;  // seconds, >= 0
  AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0);
  AnimatorTransition& exitAt(float normalizedTime);
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in this order
  std::string defaultState;  // empty: the first state

  AnimatorParameter& addFloat(std::string name, float defaultValue = 0);
  AnimatorParameter& addBool(std::string name, bool defaultValue = false);
  AnimatorState& addState(std::string name, ClipPtr clip);
  AnimatorState& addBlendState(std::string name, std::string parameter, std::vector<BlendEntry> entries);
  AnimatorTransition& addTransition(std::string from, std::string to, float duration = 0.25f);

  int stateIndex(std::string_view name) const;      // -1 when absent
  int parameterIndex(std::string_view name) const;  // -1 when absent
  // Every clip the states use, each once.
  std::vector<ClipPtr> clips() const;
  // Empty when the controller can run; else what is wrong (a transition to a missing state,
  // a condition on a missing parameter, a state without clips...).
  std::string validate() const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace platform
