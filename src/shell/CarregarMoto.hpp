#pragma once
#include "platform/scene/Component.hpp"
#include "shell/ShowOnly.hpp"

// The riding scene's bike loader: shows the bike stored under "IdBike" (locked or not), so
// that the scene has exactly one active bike.
class CarregarMoto : public platform::Component {
 public:
  ObjectList bike;  // same order as the garage's list
  int selectedBikeIndex = 0;

  void onStart() override;
};
