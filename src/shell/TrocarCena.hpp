#pragma once
#include <string>

#include "platform/scene/Component.hpp"

// A button's scene switch: loads the scene named NomeDaCena.
class TrocarCena : public platform::Component {
 public:
  std::string NomeDaCena;

  void SwitchScene();
};
