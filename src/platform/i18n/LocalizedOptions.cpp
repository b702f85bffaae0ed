/*
 * Writes translated msgids into a dropdown's options, on enabling and then on each language change
 * until onDisable() removes the listener.
 */
#include "platform/i18n/LocalizedOptions.hpp"

#include "platform/i18n/Localization.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Dropdown.hpp"

namespace platform {

void LocalizedOptions::onEnable() {
  refresh();
  listener_ = Localization::instance().languageChanged.addListener(
      [this](SystemLanguage, SystemLanguage) { refresh(); });
}

void LocalizedOptions::onDisable() {
  Localization::instance().languageChanged.removeListener(listener_);
  listener_ = 0;
}

void LocalizedOptions::refresh() {
  auto* d = gameObject().getComponent<Dropdown>();
  if (!d) return;
  // Stops at the shorter list, so surplus options keep their text and surplus msgids go unused.
  for (size_t i = 0; i < msgids.size() && i < d->options.size(); ++i) d->options[i].text = tr(msgids[i]);
  d->refreshShownValue();
}

}  // namespace platform
