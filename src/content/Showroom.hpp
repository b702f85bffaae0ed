#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace content {

// The menus' stage: a dark room, a round platform under a spotlight's pool and beam, a light
// from above and a camera looking at the platform. Items stand on `stage` (its origin is the
// platform's top centre); with `turning` the stage turns slowly.
struct Showroom {
  platform::GameObject* stage = nullptr;
  platform::GameObject* camera = nullptr;
};
Showroom buildShowroom(platform::Scene& scene, const platform::Vec3& cameraAt, const platform::Vec3& lookAt,
                       bool turning, float platformRadius = 1.6f);

}  // namespace content
