#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A box: centre and full size in the object's local frame (metres before scale).
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  BoxCollider(const BoxCollider&) = default;

  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  // Each axis >= 0; a negative size is taken as its absolute value (with a warning).
  Vec3 size() const { return size_; }
  void setSize(const Vec3& s);

 protected:
  void localBox(Vec3& min, Vec3& max) const override;

 private:
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
};

}  // namespace platform
