#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "shell/BackKey.hpp"

// Takes the back key of a screen below the menu to the screen before it (CenaAnterior); an
// open BackKeyPanel is closed by the key instead.
class VoltarCena : public platform::Component {
 public:
  std::string CenaAnterior;
  std::string padButton = "b";

  void onStart() override;
  void onUpdate() override;
  void Voltar();

 private:
  BackKey back_;
};
