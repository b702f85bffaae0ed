#pragma once
#include "platform/core/Color.hpp"
#include "platform/core/Mat4.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

// A view into the scene from its object's transform, looking along the object's forward (+Z).
// Of the enabled cameras on active objects, the one with the highest `depth` renders (ties:
// the one made first).
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees, 1..179
  float nearClip = 0.3f;      // metres
  float farClip = 1000.0f;    // metres; the quality level's draw distance may cut it shorter
  float depth = 0.0f;         // priority
  bool drawSky = true;        // false: clear to backgroundColor
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

  struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
  };

  Camera() = default;
  Camera(const Camera&) = default;

  // Screen points are pixels of `screenSize` from its top-left corner, y downwards (as Canvas2D
  // and pointer events); z of worldToScreenPoint is the distance along the view axis (negative
  // behind the camera).
  Ray screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
  Vec3 worldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
  // Uses the size of the last frame the renderer drew (1280 x 720 before the first).
  Ray screenPointToRay(Vec2 screenPoint) const { return screenPointToRay(screenPoint, lastScreenSize()); }
  Vec3 worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, lastScreenSize()); }

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  static Vec2 lastScreenSize();
  static void setLastScreenSize(Vec2 size);
};

}  // namespace platform
