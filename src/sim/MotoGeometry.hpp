#pragma once
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

// The parts of a bike that the simulation reaches by reference.
struct MotoGeometry {
  // The handlebar, a child of the bike: only rotated (steering look), never simulated.
  platform::Ref<platform::GameObject> handles;
  // Visible front wheel: a pivot following fPhysicsWheel whose first child is the rim model.
  platform::Ref<platform::GameObject> fVisualWheel;
  // Wheel objects with a rigid body, a sphere collider and a configurable joint each.
  platform::Ref<platform::GameObject> fPhysicsWheel;
  platform::Ref<platform::GameObject> rPhysicsWheel;
  // Optional second front wheel pair: simulated only when both are set.
  platform::Ref<platform::GameObject> secondaryFVisualWheel;
  platform::Ref<platform::GameObject> secondaryFPhysicsWheel;
};

}  // namespace TarvoScripts
