/*
 * Carries the interface language between the store and the localization service. At creation the
 * stored value is applied before the change listener is added, so restoring it does not trigger a
 * save; later change events go through SaveLanguage.
 */
#include "shell/LocalizationPrefs.hpp"

#include "platform/i18n/Localization.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

void LocalizationPrefs::onCreate() {
  if (!transform().parent()) scene().dontDestroyOnLoad(gameObject());
  ApplyStoredLanguage(LoadStoredLanguage());
  listener_ = platform::Localization::instance().languageChanged.addListener(
      [this](platform::SystemLanguage, platform::SystemLanguage) { SaveLanguage(); });
}

void LocalizationPrefs::onDestroy() { platform::Localization::instance().languageChanged.removeListener(listener_); }

// Unknown stands for "nothing to apply" and makes ApplyStoredLanguage return early. A value of
// another type comes back from readInt as the -1 default, so it ends as Unknown too, as does a
// stored negative number.
platform::SystemLanguage LocalizationPrefs::LoadStoredLanguage() const {
  PersistentState state(world());
  if (!state.has(m_PrefKey)) return platform::SystemLanguage::Unknown;
  const int value = state.readInt(m_PrefKey, keys::kLanguageReadDefault);
  if (value < 0) return platform::SystemLanguage::Unknown;
  return static_cast<platform::SystemLanguage>(value);
}

void LocalizationPrefs::ApplyStoredLanguage(platform::SystemLanguage language) {
  if (language == platform::SystemLanguage::Unknown) return;
  platform::Localization::instance().setCurrentLanguage(language);
}

void LocalizationPrefs::SaveLanguage() {
  PersistentState state(world());
  state.writeInt(m_PrefKey, static_cast<int>(platform::Localization::instance().currentLanguage()));
  state.flush();
}
