#pragma once
#include "platform/scene/Component.hpp"
#include "shell/ShowOnly.hpp"

// The backpack screen: a carousel of backpacks on the rider; the choice is stored
// ("IdMochilas"). Backpack 0 offers the choose button, backpacks 1 and 2 the reward button.
class SelectMochilas : public platform::Component {
 public:
  ObjectList Mochilas;
  int selectedMochilasIndex = 0;
  platform::Ref<platform::GameObject> buttonReward;
  platform::Ref<platform::GameObject> buttonSelect;

  void LeftArrowButton();
  void RightArrowButton();
  void SelectIdMochilas();
  void PlayGame();

  void onStart() override;
  void onUpdate() override;
};
