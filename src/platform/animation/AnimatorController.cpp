/*
 * Builds and checks the graph of states an animator plays. The add functions append to the public
 * vectors and return the new element, so that the caller can go on setting it up. States,
 * parameters and transitions refer to one another by name, and the two index lookups resolve those
 * names by linear search. Nothing is checked while building, so a transition may be added before
 * its states; validate() finds the names that lead nowhere.
 */
#include "platform/animation/AnimatorController.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"

namespace platform {

AnimatorTransition& AnimatorTransition::when(std::string parameter, ConditionMode mode, float threshold) {
  conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::exitAt(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorParameter& AnimatorController::addFloat(std::string name, float defaultValue) {
  parameters.push_back({std::move(name), ParameterType::Float, defaultValue});
  // The reference points into the vector: adding another parameter may move the elements and leave
  // it dangling, so finish with it first. The other add functions have the same rule for their own
  // vectors.
  return parameters.back();
}

AnimatorParameter& AnimatorController::addBool(std::string name, bool defaultValue) {
  parameters.push_back({std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f});
  return parameters.back();
}

AnimatorState& AnimatorController::addState(std::string name, ClipPtr clip) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  states.push_back(std::move(s));
  return states.back();
}

AnimatorState& AnimatorController::addBlendState(std::string name, std::string parameter, std::vector<BlendEntry> entries) {
  AnimatorState s;
  s.name = std::move(name);
  s.blendParameter = std::move(parameter);
  // Stable, so entries with equal thresholds keep the order they were given: run 1.0, walk 0.5,
  // jog 1.0 becomes walk, run, jog.
  std::stable_sort(entries.begin(), entries.end(), [](const BlendEntry& a, const BlendEntry& b) { return a.threshold < b.threshold; });
  s.blend = std::move(entries);
  states.push_back(std::move(s));
  return states.back();
}

AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to, float duration) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.duration = duration;
  transitions.push_back(std::move(t));
  return transitions.back();
}

// With duplicate names the first one added wins.
int AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<ClipPtr> AnimatorController::clips() const {
  std::vector<ClipPtr> out;
  auto add = [&](const ClipPtr& c) {
    // A blend state leaves its own clip null, hence the null test. Clips come out in order of
    // first use.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  for (const AnimatorState& s : states) {
    add(s.clip);
    for (const BlendEntry& e : s.blend) add(e.clip);
  }
  return out;
}

// Stops at the first problem and describes only that one.
std::string AnimatorController::validate() const {
  if (states.empty()) return "no states";
  if (!defaultState.empty() && stateIndex(defaultState) < 0) return fmt::format("default state '{}' does not exist", defaultState);
  for (const AnimatorState& s : states) {
    if (s.blend.empty() && !s.clip) return fmt::format("state '{}' has no clip", s.name);
    if (!s.blend.empty()) {
      int p = parameterIndex(s.blendParameter);
      // The test for -1 must come first: cast to size_t it would index far outside the vector.
      if (p < 0 || parameters[static_cast<size_t>(p)].type != ParameterType::Float)
        return fmt::format("state '{}' blends by '{}', which is no float parameter", s.name, s.blendParameter);
      for (const BlendEntry& e : s.blend)
        if (!e.clip) return fmt::format("state '{}' has a blend entry without a clip", s.name);
    }
  }
  for (const AnimatorTransition& t : transitions) {
    if (stateIndex(t.to) < 0) return fmt::format("transition to missing state '{}'", t.to);
    if (!t.from.empty() && stateIndex(t.from) < 0) return fmt::format("transition from missing state '{}'", t.from);
    for (const TransitionCondition& c : t.conditions)
      if (parameterIndex(c.parameter) < 0)
        return fmt::format("transition {} -> {} tests missing parameter '{}'", t.from.empty() ? "(any)" : t.from, t.to, c.parameter);
  }
  return {};
}

}  // namespace platform
