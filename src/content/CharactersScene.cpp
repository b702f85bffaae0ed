/*
 * Builds a display scene: two characters on foot touring their clips under floating labels, and a
 * rider seated on a standing bike. Light, camera and ground come first, then the figures are
 * placed side by side along x.
 */
#include "content/CharactersScene.hpp"

#include "content/BikePrefab.hpp"
#include "content/characters/ClipShowcase.hpp"
#include "content/characters/RiderPoseFeed.hpp"
#include "content/characters/RiderPrefab.hpp"
#include "content/characters/OnFootCharacter.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/render/Texture.hpp"

namespace content {

using namespace platform;

namespace {
// Places one character and starts its clip tour at firstStep. If the character cannot be spawned
// it returns before the label is made, so no label hangs over an empty spot.
void showcase(Scene& scene, const char* file, const Vec3& at, float yaw, int firstStep) {
  auto c = spawnOnFootCharacter(scene, file);
  if (!c) return;
  c->root->transform().setPositionAndRotation(at, Quat::euler(0, yaw, 0));
  auto& tour = c->root->addComponent<ClipShowcase>();
  tour.steps = ClipShowcase::onFootTour();
  tour.first = firstStep;
  GameObject& label = scene.createObject("ClipLabel");
  // The label is an object of its own, not a child of the character, so it gets a world position
  // 2.15 above the character's spot and does not turn with it.
  label.transform().setPosition(at + Vec3{0, 2.15f, 0});
  auto& text = label.addComponent<TextMesh>();
  text.characterSize = 0.22f;
  text.faceCamera = true;
  tour.label = &label;
}
}  // namespace

void buildCharactersScene(Scene& scene) {
  GameObject& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({42, 55, 0});
  auto& light = sun.addComponent<Light>();
  light.shadows = LightShadows::Soft;
  GameObject& cam = scene.createObject("Main Camera");
  cam.transform().setPosition({1.6f, 2.3f, -5.6f});
  // Aimed after it is placed, because the direction to the target depends on where the camera
  // stands.
  cam.transform().lookAt({1.6f, 0.85f, 0.4f});
  cam.addComponent<Camera>().fieldOfView = 45;
  auto paving = Material::make(Color(0.78f, 0.76f, 0.72f));
  paving->texture = Texture::asphalt(256, 0, 2);
  paving->textureScale = {30, 30};
  GameObject& ground = scene.createObject("Ground");
  ground.tag = "Ground";
  auto& gr = ground.addComponent<MeshRenderer>(Mesh::plane(60, 60, 4), paving);
  gr.castShadows = false;
  auto& floor = ground.addComponent<BoxCollider>();
  floor.setSize({60, 1, 60});
  // The box is 1 thick and centred at -0.5, so its top lies at -0.5 + 0.5 = 0, level with the
  // visible plane.
  floor.setCenter({0, -0.5f, 0});

  showcase(scene, "rider.json", {-0.8f, 0, 0}, 200, 0);
  // Starts one step further into the same tour than the character before it, so that the two are
  // not in step with each other.
  showcase(scene, "street.json", {0.8f, 0, 0}, 160, 1);
  // The rider seated on a standing bike, seen from its left.
  BikeParts bike = spawnBike(scene, "street.json", {3.2f, 0, 1.2f}, 90);
  // The rider is built from the bike's parts, so the bike must be spawned first. Without a rider
  // the bike simply stands alone.
  if (auto rider = spawnRider(scene, bike)) {
    auto& feed = rider->root->addComponent<RiderPoseFeed>();
    feed.leftFootIK = rider->leftFootIK;
    feed.leftFootIdleIK = rider->leftFootIdleIK;
  }
}

}  // namespace content
