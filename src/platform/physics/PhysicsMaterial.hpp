#pragma once

namespace platform {

// How the values of two touching colliders' materials make the contact's value. When the two
// materials ask for different modes the later one in this list wins
// (Average < Minimum < Multiply < Maximum).
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface properties of a collider. Plain fields: the physics reads them at every substep, so a
// change takes effect at once, also on contacts that already exist. Share one material between
// colliders by sharing the pointer; a collider without a material uses the defaults below.
struct PhysicsMaterial {
  float staticFriction = 0.6f;   // 0..inf, used while the contact's slip speed is under 0.05 m/s
  float dynamicFriction = 0.6f;  // 0..inf, used while the surfaces slide
  float bounciness = 0.0f;       // 0..1, restitution
  PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
  PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;
};

}  // namespace platform
