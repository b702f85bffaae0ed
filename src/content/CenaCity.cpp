#include "content/CenaCity.hpp"

#include "content/AerialView.hpp"
#include "content/MergeFixedParts.hpp"
#include "content/QualityShadowReach.hpp"
#include "content/RidingRig.hpp"
#include "content/city/CityBuilder.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace content {

void buildCenaCity(platform::Scene& scene, uint32_t seed) {
  using namespace city;
  platform::World& world = scene.world();
  platform::PhysicsWorld::of(world);
  auto& air = platform::RenderSettings::of(world);
  air.fog = true;
  air.fogStart = kFogStart;
  air.fogEnd = kFogEnd;
  air.fogColor = {0.76f, 0.82f, 0.9f, 1};
  air.skyHorizon = {0.76f, 0.83f, 0.92f, 1};
  // Past the draw distance, seen from above, the sky below the horizon shows: the fogged city
  // fades into it instead of ending at a grey band.
  air.skyGround = air.fogColor;

  const CityLayout layout = generateCity(seed);
  const CityLook look;
  platform::GameObject& root = scene.createObject("CenaCITY");
  buildStreets(scene, root, layout, look);
  buildBlocks(scene, root, layout, look);
  buildGarage(scene, root, layout, look);
  buildStreetLife(scene, root, layout, look);

  platform::GameObject& sun = scene.createObject("Sol");
  sun.transform().setRotation(platform::Quat::euler(50, -30, 0));
  auto& light = sun.addComponent<platform::Light>();
  light.intensity = 1.1f;
  sun.addComponent<QualityShadowReach>();

  RidingRig rig = buildRidingRig(scene, layout.bikeSpawn, layout.bikeYaw);
  if (rig.bike.root) rig.bike.root->addComponent<MergeFixedParts>();
  if (rig.aerial) {
    rig.aerial->height = 140.0f;
    rig.aerial->back = 90.0f;
  }
  if (rig.camera) {
    // Nothing is drawn past the fog's end: it would be hidden anyway.
    rig.camera->getComponent<platform::Camera>()->farClip = kFogEnd + 10.0f;
  }
}

}  // namespace content
