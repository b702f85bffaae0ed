#pragma once
#include "platform/physics/detail/BulletConvert.hpp"

namespace platform::detail {

// Exact ray intersections with the primitive shapes (Bullet's own convex ray test stops a few
// millimetres short on boxes). The ray is origin + t * dir, dir a unit vector, t in [0, maxT].
// On a hit, t is the entry distance and normal the outward unit normal there. A ray that starts
// inside the shape does not hit it. Returns false for shapes it does not know (meshes): the
// caller keeps Bullet's answer for those (its triangle test is exact).
class RayShapes {
 public:
  enum class Result { Hit, Miss, Unknown };
  static Result cast(const btCollisionShape& shape, const btTransform& frame, const btVector3& origin,
                     const btVector3& dir, double maxT, double& t, btVector3& normal);
};

}  // namespace platform::detail
