/*
 * Looks up and parses the stored colour before touching a material, so a bad value changes none of
 * them. Empty entries in the list are skipped.
 */
#include "shell/CarregarPintura.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/HtmlColor.hpp"
#include "shell/PersistentState.hpp"

void CarregarPintura::onStart() {
  PersistentState state(world());
  const std::string key = keys::colour(saveName);
  if (!state.has(key)) return;
  const std::string stored = state.readString(key, "");
  platform::Color c;
  if (!platform::parseHtmlColor(stored, c)) {
    platform::log::warn("The stored paint '{}' = '{}' is not a colour; the bikes keep their own", key, stored);
    return;
  }
  for (const platform::MaterialPtr& m : materials)
    if (m) m->color = c;
}
