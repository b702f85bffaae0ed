/*
 * Moves a world ray into the shape's own frame and solves for its first entry into a box, ball or
 * capsule in closed form, in double precision. cast picks the routine by Bullet's shape type, and
 * the capsule routine reuses the ball one for its round ends. Distances need no change on the way
 * back, but the normal is rotated to world space. A miss may still have written t, so t counts
 * after a Hit alone.
 */
#include "platform/physics/detail/RayShapes.hpp"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {
struct D3 {
  double x, y, z;
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};
D3 sub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 add(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 mul(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

using Result = RayShapes::Result;

// Ray against a ball centred at c: the entry point, if the origin is outside.
bool ball(const D3& o, const D3& d, const D3& c, double r, double& t, D3& n) {
  // With d of unit length the quadratic is t*t + 2*b*t + cc = 0. From 5 away, aimed at the centre
  // of a ball of radius 1: b = -5, cc = 24, disc = 1 and t = 4.
  const D3 m = sub(o, c);
  const double b = dot(m, d), cc = dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  const double disc = b * b - cc;
  if (disc < 0 || b > 0) return false;
  t = -b - std::sqrt(disc);
  n = mul(add(m, mul(d, t)), 1.0 / r);
  return true;
}

// Slab test: the entry is the latest of the near face crossings, the exit the earliest of the far
// ones. With half extents 1, a ray from x = -3 along +x enters at 2, leaves at 4 and gets the
// normal (-1, 0, 0).
Result box(const D3& o, const D3& d, const D3& h, double maxT, double& t, D3& n) {
  double enter = -INFINITY, exit = INFINITY;
  int axis = -1;
  double sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces, the ray lies between them all along or misses; dividing
    // would blow up.
    if (std::fabs(d[i]) < 1e-15) {
      if (o[i] < -h[i] || o[i] > h[i]) return Result::Miss;
      continue;
    }
    double t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
    double s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    exit = std::min(exit, t1);
  }
  // A negative entry means that the box lies behind the origin or around it.
  if (enter > exit || axis < 0 || enter < 0 || enter > maxT) return Result::Miss;
  t = enter;
  n = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
  return Result::Hit;
}

Result capsule(const D3& o, const D3& d, int up, double r, double half, double maxT, double& t, D3& n) {
  // Inside test first: a ray from inside hits nothing.
  D3 onAxis{0, 0, 0};
  // The nearest point on the segment between the cap centres, so that one distance test covers
  // side and caps.
  const double along = std::clamp(o[up], -half, half);
  onAxis = {up == 0 ? along : 0, up == 1 ? along : 0, up == 2 ? along : 0};
  if (dot(sub(o, onAxis), sub(o, onAxis)) <= r * r) return Result::Miss;
  double best = INFINITY;
  D3 bestN{0, 0, 0};
  // The side: the infinite cylinder, kept where the hit lies between the caps.
  const int a = (up + 1) % 3, b = (up + 2) % 3;
  const double qa = d[a] * d[a] + d[b] * d[b];
  if (qa > 1e-15) {
    const double qb = o[a] * d[a] + o[b] * d[b];
    const double qc = o[a] * o[a] + o[b] * o[b] - r * r;
    const double disc = qb * qb - qa * qc;
    if (disc >= 0) {
      const double tc = (-qb - std::sqrt(disc)) / qa;
      const double y = o[up] + d[up] * tc;
      if (tc >= 0 && y >= -half && y <= half) {
        best = tc;
        const D3 p = add(o, mul(d, tc));
        bestN = {0, 0, 0};
        D3 radial{up == 0 ? 0 : p.x, up == 1 ? 0 : p.y, up == 2 ? 0 : p.z};
        bestN = mul(radial, 1.0 / r);
      }
    }
  }
  // Each cap is tested as a whole ball: its hidden half lies within the capsule, so it cannot give
  // an entry before the true one.
  for (double cap : {-half, half}) {
    const D3 c{up == 0 ? cap : 0, up == 1 ? cap : 0, up == 2 ? cap : 0};
    double tb;
    D3 nb;
    if (ball(o, d, c, r, tb, nb) && tb < best) {
      best = tb;
      bestN = nb;
    }
  }
  if (!(best <= maxT)) return Result::Miss;
  t = best;
  n = bestN;
  return Result::Hit;
}
}  // namespace

Result RayShapes::cast(const btCollisionShape& shape, const btTransform& frame, const btVector3& origin,
                       const btVector3& dir, double maxT, double& t, btVector3& normal) {
  // Into the shape's frame, in double precision.
  const btVector3 lo = frame.invXform(origin);
  const btVector3 ld = frame.getBasis().transpose() * dir;
  const D3 o{lo.x(), lo.y(), lo.z()};
  D3 d{ld.x(), ld.y(), ld.z()};
  // Float rounding in the basis can leave the length slightly off 1, and ball relies on a unit
  // direction.
  const double len = std::sqrt(dot(d, d));
  if (len <= 0) return Result::Miss;
  d = mul(d, 1.0 / len);
  D3 n{0, 0, 0};
  Result r = Result::Unknown;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      r = box(o, d, {h.x(), h.y(), h.z()}, maxT, t, n);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const double rad = static_cast<const btSphereShape&>(shape).getRadius();
      r = ball(o, d, {0, 0, 0}, rad, t, n) && t <= maxT ? Result::Hit : Result::Miss;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      r = capsule(o, d, c.getUpAxis(), c.getRadius(), c.getHalfHeight(), maxT, t, n);
      break;
    }
    default: return Result::Unknown;
  }
  if (r == Result::Hit)
    normal = frame.getBasis() * btVector3(static_cast<btScalar>(n.x), static_cast<btScalar>(n.y),
                                          static_cast<btScalar>(n.z));
  return r;
}

}  // namespace platform::detail
