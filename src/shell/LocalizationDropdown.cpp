/*
 * Fills a dropdown with the available languages and turns a picked row into a language switch. Row
 * numbers double as positions in availableLanguages(), so names are added in that order and the
 * listener indexes the same list.
 */
#include "shell/LocalizationDropdown.hpp"

#include <vector>

#include "platform/i18n/Localization.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Dropdown.hpp"

void LocalizationDropdown::onStart() {
  auto* dropdown = gameObject().getComponent<platform::Dropdown>();
  if (!dropdown) return;
  platform::Localization& l10n = platform::Localization::instance();
  std::vector<std::string> names;
  for (platform::SystemLanguage language : l10n.availableLanguages()) {
    auto it = m_Languages.find(language);
    names.push_back(it != m_Languages.end() ? it->second : l10n.nativeName(language));
  }
  dropdown->clearOptions();
  dropdown->addOptions(names);
  listener_ = dropdown->onValueChanged.addListener([](int index) {
    platform::Localization& l = platform::Localization::instance();
    if (index >= 0 && index < static_cast<int>(l.availableLanguages().size()))
      l.setCurrentLanguage(l.availableLanguages()[static_cast<size_t>(index)]);
  });
  // Sets the row without raising onValueChanged, so showing the current language does not switch
  // it again. A negative index from indexOf shows row 0.
  dropdown->setValueWithoutNotify(std::max(0, l10n.indexOf(l10n.currentLanguage())));
}

void LocalizationDropdown::onDestroy() {
  if (auto* dropdown = gameObject().getComponent<platform::Dropdown>()) dropdown->onValueChanged.removeListener(listener_);
}
