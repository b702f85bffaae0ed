#pragma once
#include <vector>

#include "platform/core/Vec3.hpp"

namespace platform {

class Collider;
class RigidBody;
class GameObject;

// One point of a contact, as seen from the side that receives the event.
struct ContactPoint {
  Vec3 point;                     // world, midway between the two surfaces
  Vec3 normal;                    // world, unit, from the other collider toward this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0.0f;        // metres; negative while the surfaces overlap
};

// A contact between two colliders, handed to onContactEnter/Stay/Exit of the components of
// each side's collider object and of its body's object. collider, rigidbody and gameObject are
// the OTHER side (rigidbody is null for a static collider). The pointers are valid during the
// call only.
struct Collision {
  // This side's velocity minus the other side's, at the contact, just before the solver
  // resolved it (for an enter: the impact velocity). m/s, world.
  Vec3 relativeVelocity;
  // Total impulse the contact applied to this side over the physics step, N s, world.
  Vec3 impulse;
  // The contact's points from the last substep of the step that touched (empty on an exit).
  std::vector<ContactPoint> contacts;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
};

}  // namespace platform
