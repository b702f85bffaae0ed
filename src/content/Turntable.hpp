#pragma once
#include "platform/scene/Component.hpp"

// Turns its object about its vertical axis at a steady rate (the garage's turntable).
class Turntable : public platform::Component {
 public:
  float degreesPerSecond = 18.0f;  // a slow turn: one round in 20 s
  void onUpdate() override;
};
