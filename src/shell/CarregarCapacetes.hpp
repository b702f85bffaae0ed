#pragma once
#include "platform/scene/Component.hpp"
#include "shell/ShowOnly.hpp"

// The riding scene's loader of the rider's chosen helmet ("IdCapacetes"): shows that one of the list.
class CarregarCapacetes : public platform::Component {
 public:
  ObjectList Capacetes;
  int selectedCapacetesIndex = 0;

  void onStart() override;
};
