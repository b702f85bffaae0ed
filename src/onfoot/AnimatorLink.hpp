#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Ref.hpp"

namespace platform {
class Animator;
class GameObject;
}

// The on-foot character's animator parameters as its behaviours drive them: floats (set at once
// or damped toward a value) and bools, by name. Every behaviour of one character shares the one
// link its manager holds. The values live here, so the behaviours read back what they wrote even
// where the animator's controller lacks a parameter; every write also goes to the animator.
class AnimatorLink {
 public:
  // Binds to the animator on `character` or below it (inactive ones too); none: values only.
  void bind(platform::GameObject& character);
  platform::Animator* animator() const;

  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the float toward `value` with a critically damped approach of `dampTime` seconds
  // over `dt` seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float dt);
  void SetBool(std::string_view name, bool value);

 private:
  struct FloatParam {
    float value = 0;
    float rate = 0;  // the damping's rate state, units per second
  };
  std::map<std::string, FloatParam, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  platform::Ref<platform::Animator> animator_;
};
