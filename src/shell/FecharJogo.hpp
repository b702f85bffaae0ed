#pragma once
#include "platform/scene/Component.hpp"
#include "shell/BackKey.hpp"

// Quits the game from the back key (Escape, a phone's back key, a gamepad's B); an open
// BackKeyPanel is closed by the key instead.
class FecharJogo : public platform::Component {
 public:
  void onUpdate() override;
  void SairDoJogo();

 private:
  BackKey back_;
};
