#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"

// Spins its object about its own axes at a steady rate: signs, fans, wind wheels.
class rotate : public platform::Component {
 public:
  platform::Vec3 axis{};  // degrees per second about the object's own x, y and z

  rotate() = default;
  rotate(const rotate&) = default;

  void onLateUpdate() override;
};
