#include "content/Scenes.hpp"

#include "content/CharactersScene.hpp"
#include "content/DemoScene.hpp"
#include "content/Garagem.hpp"
#include "content/OficinaScene.hpp"
#include "content/Vestiario.hpp"
#include "content/PistaTeste.hpp"
#include "content/PatioTeste.hpp"
#include "content/PromoScene.hpp"
#include "platform/scene/World.hpp"

namespace content {

void registerScenes(platform::World& world) {
  world.scenes().add("PistaTeste", [](platform::Scene& scene) { buildPistaTeste(scene, ""); });
  world.scenes().add("demo", [](platform::Scene& scene) { buildDemoScene(scene); });
  world.scenes().add("characters", [](platform::Scene& scene) { buildCharactersScene(scene); });
  world.scenes().add("PatioTeste", [](platform::Scene& scene) { buildPatioTeste(scene); });
  world.scenes().add("promo", [](platform::Scene& scene) { buildPromoScene(scene); });
  world.scenes().add("garagem", [](platform::Scene& scene) { buildGaragem(scene); });
  world.scenes().add("capacetes", [](platform::Scene& scene) { buildCapacetes(scene); });
  world.scenes().add("mochilas", [](platform::Scene& scene) { buildMochilas(scene); });
  world.scenes().add("skins", [](platform::Scene& scene) { buildSkins(scene); });
  world.scenes().add("oficina", [](platform::Scene& scene) { buildOficina(scene); });
}

}  // namespace content
