/*
 * Checks and stores a box's centre and size, then calls shapeChanged() so that a collider already
 * in the simulation is rebuilt at once.
 */
#include "platform/physics/BoxCollider.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {

void BoxCollider::setCenter(const Vec3& c) {
  if (!c.isFinite()) {
    log::warn("BoxCollider on '{}': refused a non-finite centre", gameObject().name);
    return;
  }
  center_ = c;
  shapeChanged();
}

void BoxCollider::setSize(const Vec3& s) {
  if (!s.isFinite()) {
    log::warn("BoxCollider on '{}': refused a non-finite size", gameObject().name);
    return;
  }
  // Only a warning: the call goes on, and (2, -3, 1) is stored as (2, 3, 1).
  if (s.x < 0 || s.y < 0 || s.z < 0)
    log::warn("BoxCollider on '{}': negative size ({}, {}, {}) taken as its absolute value", gameObject().name, s.x, s.y,
              s.z);
  size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  shapeChanged();
}

void BoxCollider::localBox(Vec3& min, Vec3& max) const {
  min = center_ - size_ * 0.5f;
  max = center_ + size_ * 0.5f;
}

}  // namespace platform
