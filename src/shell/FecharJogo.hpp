#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "shell/BackKey.hpp"

// Quits the game from the back key (Escape, a phone's back key, a gamepad's B). A panel of
// `closeFirst` that is shown (the settings, the promotion panel) is closed by the key instead,
// so the key leaves a panel before it leaves the game.
class FecharJogo : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> closeFirst;

  void onUpdate() override;
  void SairDoJogo();

 private:
  BackKey back_;
};
