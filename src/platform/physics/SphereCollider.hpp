#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A sphere: centre in the object's local frame and radius (metres before scale; the largest
// axis of the object's scale applies).
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  SphereCollider(const SphereCollider&) = default;

  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  Bounds bounds() const override;
  // >= 0.
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  void localBox(Vec3& min, Vec3& max) const override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
};

}  // namespace platform
