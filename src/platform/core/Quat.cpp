/*
 * Builds rotations from an axis and angle, Euler angles or direction vectors, reads them back as
 * angles, and blends between them. angleAxis underlies euler and the half-turn case of
 * fromToRotation; rotateTowards measures with angle and steps with slerp, which hands nearly equal
 * rotations to lerp. Since q and -q are the same rotation, the blending and measuring code settles
 * the sign first.
 */
#include "platform/core/Quat.hpp"

#include <cmath>

#include "platform/core/MathUtil.hpp"

namespace platform {

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
  // Axes are usually unit already (the basis vectors); the square root is spent only when not.
  float l2 = axis.sqrLength();
  Vec3 n = std::fabs(l2 - 1.0f) < 1e-6f ? axis : axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  // 90 degrees about (0, 1, 0) gives (0, 0.7071, 0, 0.7071): half the angle, because rotating a
  // vector applies it twice.
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  Quat qx = angleAxis(xDeg, Vec3::right());
  Quat qy = angleAxis(yDeg, Vec3::up());
  Quat qz = angleAxis(zDeg, Vec3::forward());
  return (qy * qx * qz).normalized();
}

Vec3 Quat::eulerAngles() const {
  Quat q = normalized();
  // Rotation matrix entries of R = Ry Rx Rz (row, column).
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  // m12 is -sin(pitch); rounding can push it just past 1, where asin would return NaN.
  float sx = clampf(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sx) > 0.99999f) {
    // Gimbal lock: pitch is +-90, fold the roll into the yaw.
    ex = std::asin(sx);
    // Near +-90 pitch m02, m22, m10 and m11 all shrink toward 0, so the yaw comes from the first
    // column: angles (90, 30, 10) read back as (90, 20, 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  } else {
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  return {wrapAngle360(ex * kRad2Deg), wrapAngle360(ey * kRad2Deg), wrapAngle360(ez * kRad2Deg)};
}

Quat Quat::normalized() const {
  float l2 = x * x + y * y + z * z + w * w;
  if (l2 < 1e-24f) return identity();
  float inv = 1.0f / std::sqrt(l2);
  return {x * inv, y * inv, z * inv, w * inv};
}

bool Quat::isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

void Quat::toAngleAxis(float& degrees, Vec3& axis) const {
  Quat q = normalized();
  // Negating all four keeps the rotation and brings the angle into 0..180.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
  degrees = 2.0f * std::acos(clampf(q.w, -1, 1)) * kRad2Deg;
  axis = s < 1e-6f ? Vec3::right() : Vec3{q.x / s, q.y / s, q.z / s};
}

Quat Quat::fromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = Vec3::dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions have no usable cross product, so any perpendicular axis serves; the
    // second try covers a direction along X.
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqrLength() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::cross(a, b);
  // These are the half-angle sine and cosine, both scaled by twice that cosine: X to Y gives (0,
  // 0, 1, 1) before normalizing.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-10f) return identity();
  Vec3 r = Vec3::cross(up, f);
  if (r.sqrLength() < 1e-10f) r = Vec3::cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::forward(), f);
  r = r.normalized();
  Vec3 u = Vec3::cross(f, r);
  // Columns r, u, f of the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch makes s four times a component of size 0.5 or more, so the divisions stay clear of
  // zero.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::lerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  float sign = dot(a, b) < 0 ? -1.0f : 1.0f;
  Quat r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
         a.w + (b.w * sign - a.w) * t};
  return r.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  float d = dot(a, b);
  Quat bb = b;
  if (d < 0) {
    d = -d;
    bb = {-b.x, -b.y, -b.z, -b.w};
  }
  // Below about 1.8 degrees between the quaternions sin(th) nears 0 and the weights lose
  // precision; lerp needs no such division.
  if (d > 0.9995f) return lerp(a, bb, t);
  float th = std::acos(clampf(d, -1, 1));
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}.normalized();
}

float Quat::angle(const Quat& a, const Quat& b) {
  float d = std::fabs(dot(a.normalized(), b.normalized()));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float ang = angle(from, to);
  if (ang < 1e-6f) return to;
  // With 90 degrees to go and 30 allowed, t is 1/3; a larger allowance stops at `to`.
  return slerp(from, to, std::min(1.0f, maxDegrees / ang));
}

}  // namespace platform
