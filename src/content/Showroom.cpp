/*
 * Assembles the room that menu items are shown in. The world's air is darkened first, then come
 * the floor, wall and light effects under "Sala", the platform with its stage, and finally the
 * light and camera. `radius` sizes the platform, the pool and the beam together, but the camera
 * stays where the caller puts it, so a larger platform may need a new viewpoint.
 */
#include "content/Showroom.hpp"

#include <vector>

#include "content/Turntable.hpp"
#include "platform/core/Quat.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kPlatformHeight = 0.12f;  // m

// The room's dark air is the world's setting: the next scene gets the default air back.
struct RoomAir : platform::Component {
  // Resets every render setting to its default, not to the values found before the room was built.
  // It runs when the room object that carries it is destroyed.
  void onDestroy() override { platform::RenderSettings::of(world()) = platform::RenderSettings{}; }
};

GameObject& solid(platform::Scene& scene, GameObject* parent, const char* name, platform::MeshPtr mesh,
                  platform::MaterialPtr mat, const Vec3& at, bool shadows = true) {
  GameObject& g = scene.createObject(name, parent);
  g.transform().setLocalPosition(at);
  g.addComponent<platform::MeshRenderer>(std::move(mesh), std::move(mat)).castShadows = shadows;
  return g;
}
}  // namespace

Showroom buildShowroom(platform::Scene& scene, const Vec3& cameraAt, const Vec3& lookAt, bool turning, float radius) {
  auto& air = platform::RenderSettings::of(scene.world());
  air.fog = false;
  air.sun = false;
  air.clouds = false;  // indoors
  air.skyTop = {0.02f, 0.02f, 0.03f, 1};
  air.skyHorizon = {0.08f, 0.08f, 0.1f, 1};
  air.skyGround = {0.04f, 0.04f, 0.05f, 1};
  air.ambient = {0.22f, 0.23f, 0.27f, 1};
  air.groundAmbient = {0.1f, 0.09f, 0.08f, 1};

  GameObject& room = scene.createObject("Sala");
  room.addComponent<RoomAir>();
  auto floor = Material::make({0.16f, 0.16f, 0.18f});
  floor->smoothness = 0.55f;
  solid(scene, &room, "Piso", Mesh::plane(40, 40, 1), floor, {0, 0, 0}, false);
  auto wall = Material::make({0.1f, 0.1f, 0.12f});
  GameObject& back = solid(scene, &room, "Parede", Mesh::box({40, 8, 0.2f}), wall, {0, 4, 7}, false);
  back.transform().setLocalRotation(Quat::identity());
  // The spotlight: a bright pool on the floor and a faint beam from above.
  auto pool = Material::make({1.0f, 0.93f, 0.75f, 0.35f});
  pool->unlit = true;
  pool->transparent = true;
  // The pool reaches 1.35 times the platform's radius, 2.16 m for the default 1.6, so a lit ring
  // shows round the disc. The small lift keeps it from flickering against the floor at the same
  // height.
  solid(scene, &room, "Luz no piso", Mesh::cylinder(radius * 1.35f, 0.004f, 48), pool, {0, 0.003f, 0}, false);
  auto beam = Material::make({1.0f, 0.95f, 0.8f, 0.07f});
  beam->unlit = true;
  beam->transparent = true;
  beam->doubleSided = true;
  // Points are radius and height: the beam narrows from the pool's edge on the floor to 0.12 at
  // the lamp, 6 m up.
  const std::vector<Vec2> cone{{radius * 1.35f, 0.0f}, {0.12f, 6.0f}};
  solid(scene, &room, "Facho", Mesh::lathe(cone, 48), beam, {0, 0, 0}, false);
  auto lamp = Material::make({1, 1, 1});
  lamp->emission = {1.0f, 0.95f, 0.8f, 1};
  solid(scene, &room, "Refletor", Mesh::cylinder(0.2f, 0.12f, 20), lamp, {0, 6.0f, 0}, false);

  GameObject& base = scene.createObject("Plataforma");
  auto top = Material::make({0.34f, 0.35f, 0.38f});
  top->smoothness = 0.8f;
  // Raised by half its height, so the disc rests on the floor and its top lies at kPlatformHeight,
  // where the rim and the stage are placed.
  solid(scene, &base, "Disco", Mesh::cylinder(radius, kPlatformHeight, 64), top, {0, kPlatformHeight * 0.5f, 0});
  auto rim = Material::make({0.98f, 0.72f, 0.1f});
  rim->emission = {0.5f, 0.34f, 0.04f, 1};
  solid(scene, &base, "Aro", Mesh::torus(radius, 0.018f, 64, 8), rim, {0, kPlatformHeight, 0}, false);
  GameObject& stage = scene.createObject("Palco", &base);
  stage.transform().setLocalPosition({0, kPlatformHeight, 0});
  // Only the stage gets the turntable, so the items on it turn while the disc and rim stand still.
  if (turning) stage.addComponent<Turntable>();

  GameObject& sun = scene.createObject("Luz");
  sun.transform().setRotation(Quat::euler(70, -30, 0));
  auto& light = sun.addComponent<platform::Light>();
  light.intensity = 1.25f;
  light.shadowDistance = 20.0f;

  GameObject& cam = scene.createObject("Camera");
  cam.addComponent<platform::Camera>().fieldOfView = 40;
  cam.transform().setPosition(cameraAt);
  cam.transform().lookAt(lookAt);
  // Must keep the order of Showroom's fields: both are GameObject pointers, so swapping them would
  // compile unnoticed.
  return {&stage, &cam};
}

}  // namespace content
