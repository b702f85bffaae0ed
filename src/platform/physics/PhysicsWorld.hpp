#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {

class World;
class RigidBody;
class ConfigurableJoint;
namespace detail {
class PhysicsWorldImpl;
}

// The rigid-body simulation of one World (Bullet inside). It advances in World's physics
// steps (after the components' onFixedUpdate) and then delivers contact and trigger events:
// enter once when a collider pair starts touching, stay every step it goes on touching (not
// while both sides rest asleep), exit once when it ends, also when a side is disabled, deactivated or destroyed (that exit comes at
// once, while both sides still exist). Events go to the components of each collider's object
// and, when different, of its body's object, in a fixed order (deterministic).
//
// Substeps: each physics step of dt seconds runs ceil(dt / maxSubstep) equal substeps; the
// default 0.005 s gives 4 substeps of 0.005 s inside the 0.02 s step, which holds the stiff
// springs of a bike's suspension joints (a spring of k N/m on a mass of m kg is stable while
// sqrt(k / m) x substep < 2) and keeps wheels out of the ground at speed. Forces added before
// the step act on every substep; contacts are merged over the substeps of a step.
//
// Layers 0..31 are the objects' GameObject::layer. Pairs of ignored layers never touch.
//
// Bodies whose centre of mass leaves worldBounds (a body falling forever), or whose state stops
// being finite, are reported once with a warning and taken out of simulation.
class PhysicsWorld : public Subsystem {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr uint32_t kAllLayers = ~0u;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics, made on first use.
  static PhysicsWorld& of(World& world);

  // m/s^2. Default (0, -9.81, 0).
  Vec3 gravity() const;
  void setGravity(const Vec3& g);

  // Longest substep, seconds, 0.0005..0.1. Default 0.005.
  float maxSubstep() const;
  void setMaxSubstep(float seconds);
  // Substeps that a step of dt seconds runs.
  int substepsFor(float dt) const;

  // Bodies outside are taken out of simulation. Default: centre 0, extents 10000 m each way.
  Collider::Bounds worldBounds() const;
  void setWorldBounds(const Collider::Bounds& b);

  // Whether ray casts, sphere casts and overlap tests report trigger colliders. Default true.
  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool on);

  // Layers a and b (0..31) stop (or start again) touching each other.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;

  // The first collider along the ray from origin along direction (normalised here; a zero
  // direction hits nothing) within maxDistance metres, among colliders whose object layer is
  // in layerMask. A ray starting inside a collider does not hit that collider.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kDefaultRaycastLayers) const;
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kDefaultRaycastLayers) const;
  // A sphere of `radius` swept from origin along direction: the first collider it touches;
  // distance is the centre's travel. Colliders the sphere overlaps at the start are not hit.
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers) const;
  // Colliders touching or inside the sphere, in a fixed order.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers) const;

  // Advances the simulation by dt seconds and delivers the events (World calls it).
  void physicsStep(float dt) override;

  // Simulated bodies (for diagnostics and tests).
  int bodyCount() const;
  // Whether any body has been taken out of simulation (and not yet put back in bounds).
  bool anyBodyOutOfWorld() const;

  // The simulation inside, for the physics components (its header is private to them).
  detail::PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace platform
