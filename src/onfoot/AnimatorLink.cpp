#include "onfoot/AnimatorLink.hpp"

#include "platform/core/MathUtil.hpp"
#include "platform/core/Smoothing.hpp"

void AnimatorLink::bind(platform::GameObject&) {}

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
  it->second = {value, 0.0f};
}

void AnimatorLink::SetFloat(std::string_view name, float value, float dampTime, float dt) {
  auto it = floats_.find(name);
  if (it == floats_.end()) it = floats_.emplace(std::string(name), FloatParam{}).first;
  FloatParam& p = it->second;
  p.value = platform::smoothDamp(p.value, value, p.rate, dampTime, platform::kInfinity, dt);
}

void AnimatorLink::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end())
    bools_.emplace(std::string(name), value);
  else
    it->second = value;
}
