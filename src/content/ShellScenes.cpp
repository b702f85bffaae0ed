/*
 * Supplies what several screens share: a small lit 3D backdrop, the settings applied once a run,
 * and the back key. ensureGameSettings() uses the LocalizationPrefs object itself as its "already
 * done" mark, so scenes can call it freely before they build the rest.
 */
#include "content/ShellScenes.hpp"

#include "content/MenuUi.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "shell/LocalizationPrefs.hpp"
#include "shell/PersistentState.hpp"
#include "shell/VoltarCena.hpp"

namespace content {

using platform::GameObject;

// A little world behind the menu: the light whose shadows the settings switch.
GameObject& buildMenuBackdrop(platform::Scene& scene, GameObject* parent) {
  GameObject& sun = scene.createObject("DirectionalLight", parent);
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<platform::Light>();
  GameObject& cam = scene.createObject("Main Camera", parent);
  cam.transform().setPosition({0, 2.2f, -7});
  // Has to follow setPosition(), since the direction to the point depends on where the camera
  // stands.
  cam.transform().lookAt({0, 0.8f, 0});
  cam.addComponent<platform::Camera>().fieldOfView = 50;
  auto asphalt = platform::Material::make(platform::Color(0.8f, 0.8f, 0.8f));
  asphalt->texture = platform::Texture::asphalt(256, 2, 3);
  asphalt->textureScale = {4, 4};
  GameObject& ground = scene.createObject("Chao", parent);
  ground.addComponent<platform::MeshRenderer>(platform::Mesh::plane(60, 60, 1), asphalt).castShadows = false;
  // One material serves all three boxes, so a change to it shows on each of them.
  auto orange = platform::Material::make(menuui::kAccent);
  const platform::Vec3 spots[] = {{-2.5f, 0.5f, 1.5f}, {2.8f, 0.5f, 2.5f}, {0.4f, 0.5f, 4.0f}};
  for (const platform::Vec3& at : spots) {
    GameObject& box = scene.createObject("Caixa", parent);
    box.transform().setPosition(at);
    box.addComponent<platform::MeshRenderer>(platform::Mesh::box({1, 1, 1}), orange);
  }
  return sun;
}

void ensureGameSettings(platform::Scene& scene) {
  if (scene.findObjectOfType<LocalizationPrefs>(true)) return;
  // Once a run: the first scene of the run applies the stored quality. A fresh store, or a
  // value of another type (an older build's), keeps the level the window suggested.
  if (const platform::Store* store = scene.world().service<platform::Store>()) {
    // -1 stands for "nothing usable stored" and leaves the level alone, while 0 is a real level
    // and is applied.
    const int stored = store->getInt(keys::Quality.name, -1);
    if (stored >= 0) platform::QualitySettings::of(scene.world()).setQualityLevel(stored);
  }
  // Made even when there is no store. Without this object the check at the top would fail in the
  // next scene and the stored quality would be applied again.
  GameObject& prefs = scene.createObject("LocalizationPrefs");
  prefs.addComponent<LocalizationPrefs>();
}

VoltarCena& addBackKey(platform::Scene& scene, const char* previousScene, const char* padButton) {
  GameObject& g = scene.createObject("Voltar");
  auto& back = g.addComponent<VoltarCena>();
  // The fields are set after the component is added, so whatever VoltarCena does while being added
  // still sees its defaults.
  back.CenaAnterior = previousScene;
  back.padButton = padButton;
  return back;
}

}  // namespace content
