#pragma once
#include "platform/scene/Component.hpp"
#include "shell/ShowOnly.hpp"

// The riding scene's loader of the rider's chosen backpack ("IdMochilas"): shows that one of the list.
class CarregarMochilas : public platform::Component {
 public:
  ObjectList Mochilas;
  int selectedMochilasIndex = 0;

  void onStart() override;
};
