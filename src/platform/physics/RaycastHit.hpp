#pragma once
#include "platform/core/Vec3.hpp"

namespace platform {

class Collider;
class RigidBody;
class GameObject;

// The result of a ray or sphere cast.
struct RaycastHit {
  float distance = 0.0f;  // metres from the origin along the direction (for a sphere cast: the centre's travel)
  Vec3 point;             // world; the point touched on the collider
  Vec3 normal;            // world, unit, the surface normal at the point
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // the body the collider belongs to, null for a static collider
  GameObject* gameObject = nullptr;  // the collider's object
};

}  // namespace platform
