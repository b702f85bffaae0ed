#include "content/Scenes.hpp"

#include "content/CenaCity.hpp"
#include "content/CenaPista.hpp"
#include "content/CharactersScene.hpp"
#include "content/DemoScene.hpp"
#include "content/Garagem.hpp"
#include "content/OficinaScene.hpp"
#include "content/Vestiario.hpp"
#include "content/city/CityLook.hpp"
#include "camera_audio/EngineSound.hpp"
#include "content/PistaTeste.hpp"
#include "content/ShellScenes.hpp"
#include "content/PatioTeste.hpp"
#include "content/PromoScene.hpp"
#include "platform/scene/World.hpp"

namespace content {

namespace {
// A riding scene: the back key returns to the map screen (the gamepad's B brakes there, its
// "back" button leaves).
template <void (*Build)(platform::Scene&)>
void ridingScene(platform::Scene& scene) {
  ensureGameSettings(scene);
  Build(scene);
  addBackKey(scene, "mapas", "back");
}
void buildTheCity(platform::Scene& scene) { buildCenaCity(scene); }
// What the city's build would make first, made ahead on a worker: its generated textures (kept
// by the texture cache) and the engine loop.
std::shared_ptr<void> prepareTheCity() {
  auto look = std::make_shared<city::CityLook>();
  TarvoScripts::prepareEngineSound();
  return look;
}

// A garage or cosmetics screen below the menu: the back key returns to it.
template <void (*Build)(platform::Scene&)>
void belowTheMenu(platform::Scene& scene) {
  ensureGameSettings(scene);
  Build(scene);
  addBackKey(scene, "Menu");
}
}  // namespace

void registerScenes(platform::World& world) {
  // Build indices 0, 1 and 2 are fixed: the loading scene, the menu, the scene the garage and
  // the map screen ride.
  world.scenes().add("Loading", [](platform::Scene& scene) { buildLoadingScene(scene); });
  world.scenes().add("Menu", [](platform::Scene& scene) { buildMenuScene(scene); });
  world.scenes().add("CenaCITY", ridingScene<buildTheCity>, prepareTheCity);
  world.scenes().add("CenaPISTA", ridingScene<buildCenaPista>);
  world.scenes().add("mapas", [](platform::Scene& scene) { buildMapasScene(scene); });
  world.scenes().add("PistaTeste", [](platform::Scene& scene) { buildPistaTeste(scene, ""); }, preparePistaTeste);
  world.scenes().add("demo", [](platform::Scene& scene) { buildDemoScene(scene); });
  world.scenes().add("characters", [](platform::Scene& scene) { buildCharactersScene(scene); });
  world.scenes().add("PatioTeste", [](platform::Scene& scene) { buildPatioTeste(scene); });
  world.scenes().add("garagem", belowTheMenu<buildGaragem>);
  world.scenes().add("capacetes", belowTheMenu<buildCapacetes>);
  world.scenes().add("mochilas", belowTheMenu<buildMochilas>);
  world.scenes().add("skins", belowTheMenu<buildSkins>);
  world.scenes().add("oficina", belowTheMenu<buildOficina>);
  world.scenes().add("promo", belowTheMenu<buildPromoScene>);
}

}  // namespace content
