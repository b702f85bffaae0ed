#include "content/CharactersScene.hpp"

#include "content/characters/ClipShowcase.hpp"
#include "content/characters/OnFootCharacter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Texture.hpp"

namespace content {

using namespace platform;

namespace {
void showcase(Scene& scene, const char* file, const Vec3& at, float yaw, int firstStep) {
  auto c = spawnOnFootCharacter(scene, file);
  if (!c) return;
  c->root->transform().setPositionAndRotation(at, Quat::euler(0, yaw, 0));
  auto& tour = c->root->addComponent<ClipShowcase>();
  tour.steps = ClipShowcase::onFootTour();
  tour.first = firstStep;
}
}  // namespace

void buildCharactersScene(Scene& scene) {
  GameObject& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  auto& light = sun.addComponent<Light>();
  light.shadows = LightShadows::Soft;
  GameObject& cam = scene.createObject("Main Camera");
  cam.transform().setPosition({0, 1.55f, -4.6f});
  cam.transform().lookAt({0, 0.95f, 0});
  cam.addComponent<Camera>().fieldOfView = 45;
  auto paving = Material::make(Color(0.78f, 0.76f, 0.72f));
  paving->texture = Texture::asphalt(256, 0, 2);
  paving->textureScale = {30, 30};
  GameObject& ground = scene.createObject("Ground");
  ground.tag = "Ground";
  auto& gr = ground.addComponent<MeshRenderer>(Mesh::plane(60, 60, 4), paving);
  gr.castShadows = false;

  showcase(scene, "rider.json", {-0.8f, 0, 0}, 200, 0);
  showcase(scene, "street.json", {0.8f, 0, 0}, 160, 1);
}

}  // namespace content
