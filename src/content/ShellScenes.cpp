#include "content/ShellScenes.hpp"

#include "platform/render/QualitySettings.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"
#include "shell/LocalizationPrefs.hpp"
#include "shell/PersistentState.hpp"
#include "shell/VoltarCena.hpp"

namespace content {

using platform::GameObject;

void ensureGameSettings(platform::Scene& scene) {
  if (scene.findObjectOfType<LocalizationPrefs>(true)) return;
  // Once a run: the first scene of the run applies the stored quality (a fresh store keeps the
  // level the window suggested).
  PersistentState state(scene.world());
  if (state.has(keys::Quality.name))
    platform::QualitySettings::of(scene.world()).setQualityLevel(state.read(keys::Quality));
  GameObject& prefs = scene.createObject("LocalizationPrefs");
  prefs.addComponent<LocalizationPrefs>();
}

VoltarCena& addBackKey(platform::Scene& scene, const char* previousScene, const char* padButton) {
  GameObject& g = scene.createObject("Voltar");
  auto& back = g.addComponent<VoltarCena>();
  back.CenaAnterior = previousScene;
  back.padButton = padButton;
  return back;
}

}  // namespace content
