#pragma once
#include "platform/core/Vec3.hpp"

namespace platform {

// A unit quaternion. Euler angles are in degrees and follow the game's order: a rotation
// built from (x, y, z) turns about Z by z, then X by x, then Y by y, about the fixed axes
// (q = qy * qx * qz). Angles read back lie in 0..360.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat angleAxis(float degrees, const Vec3& axis);
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
  // Shortest rotation turning direction `from` into direction `to`.
  static Quat fromToRotation(const Vec3& from, const Vec3& to);
  // Rotation whose forward (Z) axis is `forward` and whose up (Y) axis lies toward `up`.
  static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  // Normalised linear interpolation along the shorter arc; t is clamped to 0..1.
  static Quat lerp(const Quat& a, const Quat& b, float t);
  // Spherical interpolation along the shorter arc; t is clamped to 0..1.
  static Quat slerp(const Quat& a, const Quat& b, float t);
  static Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
  static float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations, 0..180.
  static float angle(const Quat& a, const Quat& b);

  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  bool isFinite() const;
  void toAngleAxis(float& degrees, Vec3& axis) const;

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(const Vec3& v) const {
    // v' = v + 2w(u x v) + 2 u x (u x v), u the vector part
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
  }
};

}  // namespace platform
