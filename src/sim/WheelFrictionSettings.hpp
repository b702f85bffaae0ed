#pragma once
#include <memory>

#include "platform/core/Vec2.hpp"
#include "platform/physics/PhysicsMaterial.hpp"

namespace TarvoScripts {

// Tyre friction of one bike. The physics step writes the two frictions into the materials
// every step, so a change here takes effect at once.
struct WheelFrictionSettings {
  // Material of the front wheel collider(s).
  std::shared_ptr<platform::PhysicsMaterial> fPhysicMaterial;
  // Material of the rear wheel collider.
  std::shared_ptr<platform::PhysicsMaterial> rPhysicMaterial;
  // x: static, y: dynamic friction of the front tyre (0..inf). Their sum also sets the sideways
  // damping of the front wheel: its sideways speed is divided by the sum each step when above 1.
  platform::Vec2 fFriction;
  // The same for the rear tyre.
  platform::Vec2 rFriction;
};

}  // namespace TarvoScripts
