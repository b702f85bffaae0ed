/*
 * Ties a collider's component life to the physics world: enabling registers it, disabling or
 * destroying removes it, and state_ is non-null only in between. Changes made while state_ is null
 * are just stored.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

bool Collider::Bounds::contains(const Vec3& p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// state_ is left null, so a copy is not registered and its destructor cannot remove the original's
// entry.
Collider::Collider(const Collider& o) : Component(o), material(o.material), kind_(o.kind_), isTrigger_(o.isTrigger_) {}

Collider::~Collider() {
  if (state_) state_->world->removeCollider(*this);
}

void Collider::onEnable() { PhysicsWorld::of(world()).impl().addCollider(*this); }

void Collider::onDisable() {
  if (state_) state_->world->removeCollider(*this);
}

void Collider::setIsTrigger(bool t) {
  if (isTrigger_ == t) return;
  if (!state_) {
    isTrigger_ = t;
    return;
  }
  // Contacts and overlaps are different pairs: the old ones end first.
  detail::PhysicsWorldImpl& w = *state_->world;
  w.removeCollider(*this);
  isTrigger_ = t;
  w.addCollider(*this);
}

// The old shape must be detached before buildShape() replaces it. If the build fails, the collider
// keeps its state but stays detached, and attachedRigidbody() returns null.
void Collider::shapeChanged() {
  if (!state_) return;
  detail::PhysicsWorldImpl& w = *state_->world;
  detail::ColliderState& s = *state_;
  w.detach(s);
  if (!s.buildShape()) {
    s.refused = true;
    return;
  }
  w.attach(s);
}

Collider::Bounds Collider::bounds() const {
  Vec3 lo, hi;
  localBox(lo, hi);
  const Mat4 m = transform().localToWorldMatrix();
  const Vec3 c = m.transformPoint((lo + hi) * 0.5f);
  // Half-sizes are scaled and turned by the matrix below: a 2 x 2 x 2 box turned 45 degrees about
  // Y gets extents of about (1.41, 1, 1.41).
  const Vec3 h = (hi - lo) * 0.5f;
  // Extents of a transformed box: |M| times the local half-size.
  const Vec3 ax = m.transformVector({h.x, 0, 0}), ay = m.transformVector({0, h.y, 0}), az = m.transformVector({0, 0, h.z});
  const Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
               std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {c, e};
}

RigidBody* Collider::attachedRigidbody() const {
  return state_ && state_->body && !state_->refused ? state_->body->component : nullptr;
}

}  // namespace platform
