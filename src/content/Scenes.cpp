#include "content/Scenes.hpp"

#include "content/CenaCity.hpp"
#include "content/CenaPista.hpp"
#include "content/DemoScene.hpp"
#include "content/PistaTeste.hpp"
#include "platform/scene/World.hpp"

namespace content {

void registerScenes(platform::World& world) {
  world.scenes().add("PistaTeste", [](platform::Scene& scene) { buildPistaTeste(scene); });
  world.scenes().add("demo", [](platform::Scene& scene) { buildDemoScene(scene); });
  world.scenes().add("CenaCITY", [](platform::Scene& scene) { buildCenaCity(scene); });
  world.scenes().add("CenaPISTA", [](platform::Scene& scene) { buildCenaPista(scene); });
}

}  // namespace content
