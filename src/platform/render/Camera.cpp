/*
 * Converts between world space and screen pixels for a camera and builds its view and projection
 * matrices. The two point conversions mirror each other: both use the same clamped field of view,
 * aspect and y flip, so a change to one has to be made in the other. The last frame size is a
 * single process-wide value, not one per camera.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {

namespace {
Vec2 gLastScreenSize{1280, 720};

float safeAspect(Vec2 size) { return (size.x > 0 && size.y > 0) ? size.x / size.y : 16.0f / 9.0f; }
}  // namespace

Vec2 Camera::lastScreenSize() { return gLastScreenSize; }
void Camera::setLastScreenSize(Vec2 size) {
  if (size.x > 0 && size.y > 0) gLastScreenSize = size;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Scale never distorts the view.
  return Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix(float aspect) const {
  float fov = clampf(fieldOfView, 1.0f, 179.0f);
  float n = std::max(nearClip, 0.001f);
  // Keeps the far plane beyond the near one: near 0.3 with far 0.1 gives far 0.3003.
  float f = std::max(farClip, n * 1.001f);
  return Mat4::perspective(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

Camera::Ray Camera::screenPointToRay(Vec2 p, Vec2 size) const {
  if (size.x <= 0 || size.y <= 0) size = {1, 1};
  float aspect = safeAspect(size);
  float tanHalf = std::tan(clampf(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  // In a 1280 x 720 frame, pixel (1280, 360) gives (1, 0): the middle of the right edge.
  float ndcX = (p.x / size.x) * 2.0f - 1.0f;
  float ndcY = 1.0f - (p.y / size.y) * 2.0f;
  Vec3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f};
  const Transform& t = transform();
  Vec3 dir = (t.rotation() * local).normalized();
  // The origin lies nearClip along the ray itself, so off-centre rays start slightly short of the
  // flat near plane.
  return {t.position() + dir * std::max(nearClip, 0.0f), dir};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 size) const {
  if (size.x <= 0 || size.y <= 0) size = {1, 1};
  const Transform& t = transform();
  Vec3 local = t.rotation().inverse() * (world - t.position());
  float aspect = safeAspect(size);
  float tanHalf = std::tan(clampf(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  float z = local.z;
  // Points behind the camera mirror as the projection does; callers check z.
  float w = std::fabs(z) > 1e-6f ? z : 1e-6f;
  float ndcX = local.x / (w * tanHalf * aspect);
  float ndcY = local.y / (w * tanHalf);
  return {(ndcX + 1.0f) * 0.5f * size.x, (1.0f - ndcY) * 0.5f * size.y, z};
}

}  // namespace platform
