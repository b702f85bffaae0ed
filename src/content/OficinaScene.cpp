/*
 * Sets up the workshop as a scene of its own. The garage list and the stored choice decide which
 * bike is shown; the others are built too, in inactive slots, so that their paints can be bound to
 * the same picker. The parts collected on the way fill the targets, the control previews complete
 * them, and the panel is built last because it reads them during the call.
 */
#include "content/OficinaScene.hpp"

#include "content/BikePrefab.hpp"
#include "content/Catalog.hpp"
#include "content/OficinaPanel.hpp"
#include "content/Showroom.hpp"
#include "shell/oficinamoto.hpp"
#include "platform/core/Quat.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "shell/CarregarMoto.hpp"
#include "shell/PersistentState.hpp"

namespace content {

using platform::GameObject;

void buildOficina(platform::Scene& scene) {
  // The bike stands left of the panel's middle, turned to show its side.
  Showroom room = buildShowroom(scene, {-1.9f, 1.5f, 4.4f}, {-2.1f, 0.55f, 0}, false, 1.5f);
  room.stage->transform().setLocalRotation(platform::Quat::euler(0, -70, 0));
  const std::vector<GarageBike> list = loadGarage();
  int chosen = PersistentState(scene.world()).read(keys::IdBike);
  // A stored index that no longer fits falls back to the first bike, such as 5 with four bikes. An
  // empty list also gives 0, which is harmless because the loop below then does not run.
  if (chosen < 0 || chosen >= static_cast<int>(list.size())) chosen = 0;

  GameObject& loaderObject = scene.createObject("CarregarMoto");
  auto& loader = loaderObject.addComponent<CarregarMoto>();
  OficinaTargets targets;
  BikeParts shown;
  std::vector<platform::MaterialPtr> others;
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject& slot = scene.createObject("Moto", room.stage);
    // Added before the tuning is read, so an index into the loader's list matches the garage list
    // even when a bike fails to load and its slot stays empty.
    loader.bike.push_back(&slot);
    if (static_cast<int>(i) != chosen) slot.setActive(false);
    std::optional<BikeTuning> t = loadBikeTuning(bikeTuningPath(list[i].file));
    if (!t) continue;
    BikeParts parts = buildBikeModel(scene, *t, &slot);
    if (static_cast<int>(i) == chosen) shown = parts;
    else if (parts.paint) others.push_back(parts.paint);
  }
  // The shown bike's paint must come first, as the picker starts from it. With bike 2 chosen out
  // of four, the order is 2, 0, 1, 3.
  if (shown.paint) targets.paints.push_back(shown.paint);
  targets.paints.insert(targets.paints.end(), others.begin(), others.end());
  targets.mirrors = shown.mirrors;
  targets.lid = shown.topCaseLid;

  shellui::Ui ui(scene);
  // Where the other screens have their title.
  ui.backButton(30);
  // What each control mode looks like on the riding screen.
  const char* names[2] = {"Setas", "Joystick"};
  const char* texts[2] = {"◀  ▶", "◉"};
  for (int i = 0; i < 2; ++i) {
    // Both previews take the same spot, so they would overlap if shown together.
    GameObject& set = ui.panel(std::string("Controles ") + names[i], *ui.canvas, {0, 0}, {330, 150}, {420, 180});
    ui.label(set, texts[i], 90);
    targets.controlSets.push_back(&set);
  }
  buildOficinaPanel(ui, targets).openAtStart = true;
}

}  // namespace content
