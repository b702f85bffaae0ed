/*
 * Keeps a sphere's centre and radius, calls shapeChanged() after each accepted change, and derives
 * the world and local boxes from them.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {

void SphereCollider::setCenter(const Vec3& c) {
  if (!c.isFinite()) {
    log::warn("SphereCollider on '{}': refused a non-finite centre", gameObject().name);
    return;
  }
  center_ = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  if (!std::isfinite(r) || r < 0) {
    log::warn("SphereCollider on '{}': refused radius {} (needs a finite value, 0 or more)", gameObject().name, r);
    return;
  }
  radius_ = r;
  shapeChanged();
}

Collider::Bounds SphereCollider::bounds() const {
  const Vec3 s = transform().lossyScale();
  // Absolute values keep the extent positive on a mirrored axis: radius 0.5 under scale (1, -3, 2)
  // gives 1.5.
  const float r = radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {transform().transformPoint(center_), Vec3::one() * r};
}

// Leaves the object's scale out, unlike bounds().
void SphereCollider::localBox(Vec3& min, Vec3& max) const {
  min = center_ - Vec3::one() * radius_;
  max = center_ + Vec3::one() * radius_;
}

}  // namespace platform
