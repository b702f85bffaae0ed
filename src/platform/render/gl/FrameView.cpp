/*
 * Derives the six frustum planes from viewProjection and tests bounding spheres against them;
 * extractPlanes() has to run after each change of the matrix and before sphereVisible().
 */
#include "platform/render/gl/FrameView.hpp"

#include <cmath>

namespace platform::gl {

void FrameView::extractPlanes() {
  const Mat4& m = viewProjection;
  // Rows of the clip matrix combined (Gribb and Hartmann).
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float* p = planes[i * 2 + s];
      float sign = s == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
      // Scaled to unit normals, so that a plane's value is a distance sphereVisible() can compare
      // with a radius.
      float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (len > 0)
        for (int c = 0; c < 4; ++c) p[c] /= len;
    }
}

// May keep a sphere that lies just outside a corner of the frustum, but does not reject one that
// reaches inside.
bool FrameView::sphereVisible(const Vec3& c, float r) const {
  for (const auto& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

}  // namespace platform::gl
