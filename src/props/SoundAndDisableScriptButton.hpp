#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"

// Loops a pair of clips for as long as its on-screen element is held: both restart together
// whenever the first has ended, and both stop in the frame the finger lifts.
class SoundAndDisableScriptButton : public platform::Component {
 public:
  platform::Ref<platform::Button> button;  // kept for the scene; nothing uses it
  platform::Ref<platform::AudioSource> audioSource;
  platform::Ref<platform::AudioSource> audioSource1;
  std::shared_ptr<platform::AudioClip> audioClip;
  std::shared_ptr<platform::AudioClip> audioClip1;

  SoundAndDisableScriptButton() = default;
  SoundAndDisableScriptButton(const SoundAndDisableScriptButton&) = default;

  void onPointerDown(const platform::PointerEvent&) override { held_ = true; }
  void onPointerUp(const platform::PointerEvent&) override { held_ = false; }
  void onUpdate() override;

  bool held() const { return held_; }

 private:
  bool held_ = false;
};
