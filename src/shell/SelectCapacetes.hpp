#pragma once
#include "platform/scene/Component.hpp"
#include "shell/ShowOnly.hpp"

// The helmet screen: a carousel of helmets on the rider; the choice is stored ("IdCapacetes").
class SelectCapacetes : public platform::Component {
 public:
  ObjectList Capacetes;
  int selectedCapacetesIndex = 0;

  void LeftArrowVoltar();
  void RightArrowProximo();
  void SelectIdCapacetes();
  void PlayGame();

  void onStart() override;
  void onUpdate() override;
};
