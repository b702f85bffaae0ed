#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// The map carousel: one object per map, exactly one shown. The arrows (buttons or a
// keyboard's Left and Right) move through the maps; the chosen map is stored as "IdMAPAS".
class SelectMAPAS : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> MAPAS;
  int selectedMAPASIndex = 0;

  void onStart() override;
  void onUpdate() override;

  void LeftArrowVoltar();
  void RightArrowProximo();
  void SelectIdMAPAS();
  void PlayGame();
};
