#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A capsule: a cylinder with half-sphere ends along one local axis. height is the full length
// end to end (a height under 2 x radius makes a sphere). Switching the direction at run time
// rebuilds the shape at once.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  CapsuleCollider(const CapsuleCollider&) = default;

  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  Bounds bounds() const override;
  // >= 0, metres before scale (the larger scale of the two cross axes applies).
  float radius() const { return radius_; }
  void setRadius(float r);
  // >= 0, metres before scale (the scale along the axis applies).
  float height() const { return height_; }
  void setHeight(float h);
  // 0 = X, 1 = Y, 2 = Z (local). Other values are refused with a warning.
  int direction() const { return direction_; }
  void setDirection(int axis);

 protected:
  void localBox(Vec3& min, Vec3& max) const override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace platform
