#pragma once
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"

namespace platform {

// A 4x4 matrix, column-major (m[column * 4 + row]) as GL expects.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 identity() { return {}; }
  static Mat4 translation(const Vec3& t);
  static Mat4 scaling(const Vec3& s);
  static Mat4 rotation(const Quat& q);
  static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
  // Left-handed perspective: camera looks along +Z; depth maps to -1..1 (GL clip space).
  static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  // Left-handed view matrix of a camera at `eye` looking at `target`.
  static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);

  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 transformVector(const Vec3& v) const;
  Mat4 inverse() const;
  Mat4 transposed() const;
  Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
};

}  // namespace platform
