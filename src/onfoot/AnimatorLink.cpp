/*
 * Keeps animator parameters by name in maps and forwards a write to the bound animator only if it
 * has a parameter of that name. Value reads come from the maps alone, so they work before bind()
 * too, and a name not yet written reads as zero or false.
 */
#include "onfoot/AnimatorLink.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Smoothing.hpp"
#include "platform/scene/GameObject.hpp"

void AnimatorLink::bind(platform::GameObject& character) {
  animator_ = character.getComponentInChildren<platform::Animator>(true);
}

platform::Animator* AnimatorLink::animator() const { return animator_.get(); }

float AnimatorLink::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second.value;
}

bool AnimatorLink::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void AnimatorLink::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) it = floats_.emplace(std::string(name), FloatParam{}).first;
  // Zeroing the rate makes a later damped write start from rest instead of carrying on an earlier
  // motion.
  it->second = {value, 0.0f};
  if (platform::Animator* a = animator_.get(); a && a->hasParameter(name)) a->setFloat(name, value);
}

void AnimatorLink::SetFloat(std::string_view name, float value, float dampTime, float dt) {
  auto it = floats_.find(name);
  if (it == floats_.end()) it = floats_.emplace(std::string(name), FloatParam{}).first;
  FloatParam& p = it->second;
  // The rate persists between calls, so the easing continues at the speed it had reached; infinity
  // leaves that speed uncapped.
  p.value = platform::smoothDamp(p.value, value, p.rate, dampTime, platform::kInfinity, dt);
  if (platform::Animator* a = animator_.get(); a && a->hasParameter(name)) a->setFloat(name, p.value);
}

void AnimatorLink::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end())
    bools_.emplace(std::string(name), value);
  else
    it->second = value;
  if (platform::Animator* a = animator_.get(); a && a->hasParameter(name)) a->setBool(name, value);
}
