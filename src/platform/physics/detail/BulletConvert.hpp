#pragma once
// Private to the physics .cpp files: conversions between our math types and Bullet's. Both use
// the same component order and Hamilton quaternion product, so values map one to one.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"

namespace platform::detail {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform makeTransform(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

inline bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
inline bool finite(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return finite(t.getOrigin()) && finite(b[0]) && finite(b[1]) && finite(b[2]);
}

}  // namespace platform::detail
