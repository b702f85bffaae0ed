/*
 * Ties the settings dropdowns to the engine. onStart shows the current quality and then adds the
 * listeners, each of which applies a choice as soon as it is made. Quality alone is written to the
 * store; sound and shadows act directly on the audio system and the light.
 */
#include "shell/DropDownSettings.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

std::string DropDownSettings::qualityLabel(int level) {
  switch (level) {
    case 0: return platform::tr("Gráfico: Baixo");
    case 3: return platform::tr("Gráfico: Medio");
    case 5: return platform::tr("Gráfico: Ultra");
    default: return {};
  }
}

void DropDownSettings::showLabel(int level) {
  const std::string label = qualityLabel(level);
  // A level without a label leaves the previous text standing.
  if (!label.empty() && qualityState) qualityState->text = label;
}

void DropDownSettings::onStart() {
  const int stored = PersistentState(world()).read(keys::Quality);
  showLabel(stored);
  // Set without notifying and before the listener is added, so opening the panel does not store a
  // quality level.
  if (Qualidade) {
    // The list shows the level the game runs at; the label above follows the store.
    Qualidade->setValueWithoutNotify(platform::QualitySettings::of(world()).qualityLevel());
    qualidadeListener_ = Qualidade->onValueChanged.addListener([this](int v) { SetQualityLevel(v); });
  }
  // The label is translated text, so a change of language has to build it again from the stored
  // level.
  languageListener_ = platform::Localization::instance().languageChanged.addListener(
      [this](platform::SystemLanguage, platform::SystemLanguage) { showLabel(PersistentState(world()).read(keys::Quality)); });
  if (Som) somListener_ = Som->onValueChanged.addListener([this](int) { SomVoid(Som.get()); });
  if (Sombra) sombraListener_ = Sombra->onValueChanged.addListener([this](int) { SombraVoid(Sombra.get()); });
}

// The listeners capture a bare this, and the Localization instance is shared beyond this panel, so
// they must be removed before the component goes.
void DropDownSettings::onDestroy() {
  platform::Localization::instance().languageChanged.removeListener(languageListener_);
  if (Som) Som->onValueChanged.removeListener(somListener_);
  if (Sombra) Sombra->onValueChanged.removeListener(sombraListener_);
  if (Qualidade) Qualidade->onValueChanged.removeListener(qualidadeListener_);
}

void DropDownSettings::SetQualityLevel(int id) {
  PersistentState(world()).write(keys::Quality, id);
  platform::QualitySettings::of(world()).setQualityLevel(id, false);
  showLabel(id);
}

// The argument is ignored and Som itself is read; a value other than 0 or 1 leaves the volume as
// it is.
void DropDownSettings::SomVoid(platform::Dropdown*) {
  if (!Som) return;
  auto* audio = world().service<platform::AudioSystem>();
  if (!audio) return;
  if (Som->value() == 0) audio->setMasterVolume(1.0f);
  if (Som->value() == 1) audio->setMasterVolume(0.0f);
}

// Needs both the dropdown and a Light on the DirectionalLight object; otherwise the choice has no
// effect.
void DropDownSettings::SombraVoid(platform::Dropdown*) {
  if (!Sombra || !DirectionalLight) return;
  auto* light = DirectionalLight->getComponent<platform::Light>();
  if (!light) return;
  if (Sombra->value() == 1) light->shadows = platform::LightShadows::Soft;
  if (Sombra->value() == 0) light->shadows = platform::LightShadows::None;
}
