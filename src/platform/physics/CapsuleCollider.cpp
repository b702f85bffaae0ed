/*
 * Checks and stores a capsule's settings, each accepted change ending in shapeChanged(). It
 * overrides bounds() because a turned capsule fits a tighter world box than its turned local box
 * would give.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {

void CapsuleCollider::setCenter(const Vec3& c) {
  if (!c.isFinite()) {
    log::warn("CapsuleCollider on '{}': refused a non-finite centre", gameObject().name);
    return;
  }
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  if (!std::isfinite(r) || r < 0) {
    log::warn("CapsuleCollider on '{}': refused radius {} (needs a finite value, 0 or more)", gameObject().name, r);
    return;
  }
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  if (!std::isfinite(h) || h < 0) {
    log::warn("CapsuleCollider on '{}': refused height {} (needs a finite value, 0 or more)", gameObject().name, h);
    return;
  }
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2) {
    log::warn("CapsuleCollider on '{}': refused direction {} (0 = X, 1 = Y, 2 = Z); it stays {}", gameObject().name, axis,
              direction_);
    return;
  }
  // Setting the same axis again must not cost a detach and a rebuild.
  if (axis == direction_) return;
  direction_ = axis;
  shapeChanged();
}

Collider::Bounds CapsuleCollider::bounds() const {
  const Vec3 s = transform().lossyScale();
  const int a = direction_;
  // The cross axes wrap round: a = 1 gives 2 and 0.
  const float r = radius_ * std::max(std::fabs(s[(a + 1) % 3]), std::fabs(s[(a + 2) % 3]));
  // Distance from the centre to each half-sphere's centre: radius 0.5 and height 2 at scale 1 give
  // 0.5. A height under two radii gives 0, a sphere.
  const float half = std::max(0.0f, height_ * std::fabs(s[a]) * 0.5f - r);
  Vec3 axis{};
  axis[a] = 1;
  const Vec3 c = transform().transformPoint(center_);
  // Rotation only, since half already holds the scale.
  const Vec3 d = transform().rotation() * axis * half;
  return {c, Vec3{std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)} + Vec3::one() * r};
}

void CapsuleCollider::localBox(Vec3& min, Vec3& max) const {
  Vec3 h = Vec3::one() * radius_;
  h[direction_] = std::max(radius_, height_ * 0.5f);
  min = center_ - h;
  max = center_ + h;
}

}  // namespace platform
