#pragma once
#include <memory>

#include "platform/core/Vec3.hpp"
#include "platform/physics/PhysicsMaterial.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

class RigidBody;
class PhysicsWorld;
namespace detail {
class PhysicsWorldImpl;
struct BodyState;
struct ColliderState;
struct JointState;
class ContactTracker;
}

// Base of the shapes that touch. A collider joins the nearest enabled RigidBody on its object or
// above it (the body's compound shape); without one it is static and follows its Transform when
// moved. Enabling, disabling, (de)activating the object, re-parenting it or changing the shape
// updates the physics at once. Sizes are in the object's local units (scaled by its lossy scale).
// Contacts take the layer of the body's object (of the collider's own object when static); ray
// and sphere casts test each collider's own layer.
class Collider : public Component {
 public:
  // Axis-aligned world box: centre and half-size.
  struct Bounds {
    Vec3 center{};
    Vec3 extents{};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& p) const;
  };

  // Null: the default material (friction 0.6, bounciness 0, Average).
  std::shared_ptr<PhysicsMaterial> material;

  Collider() = default;
  Collider(const Collider& o);
  ~Collider() override;

  // A trigger reports overlaps (onTriggerEnter/Stay/Exit) and pushes nothing. It stays a shape
  // of its own even on a body and follows the body each substep.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool t);
  // World axis-aligned box around the shape as its Transform places it now (also while
  // disabled).
  virtual Bounds bounds() const;
  // The body this collider belongs to; null while static or not simulated.
  RigidBody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  enum class Kind { Box, Sphere, Capsule, Mesh };
  explicit Collider(Kind k) : kind_(k) {}
  // Subclasses call this after a change of their shape settings.
  void shapeChanged();
  // The shape's local box (object frame, unscaled), for bounds().
  virtual void localBox(Vec3& min, Vec3& max) const = 0;

 private:
  friend class PhysicsWorld;
  friend class detail::PhysicsWorldImpl;
  friend struct detail::BodyState;
  friend struct detail::ColliderState;
  friend struct detail::JointState;
  friend class detail::ContactTracker;
  Kind kind_ = Kind::Box;
  bool isTrigger_ = false;
  detail::ColliderState* state_ = nullptr;  // owned by the PhysicsWorld while enabled
};

}  // namespace platform
