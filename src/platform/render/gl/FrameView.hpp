#pragma once
#include "platform/core/Color.hpp"
#include "platform/core/Mat4.hpp"
#include "platform/core/Vec3.hpp"

namespace platform::gl {

// What every pass of one frame needs to know about the camera and the air.
struct FrameView {
  Mat4 view, projection, viewProjection;
  Vec3 position, right, up, forward;
  float nearClip = 0.3f, farClip = 1000.0f;
  int width = 0, height = 0;
  Color fogColor;
  float fogStart = 0, fogEnd = 0;
  bool fog = false;
  double time = 0;  // seconds of game time: what drifts in the sky moves with it
  // Frustum planes (a, b, c, d) with a point inside when a x + b y + c z + d >= 0.
  float planes[6][4] = {};

  void extractPlanes();
  bool sphereVisible(const Vec3& center, float radius) const;
};

}  // namespace platform::gl
