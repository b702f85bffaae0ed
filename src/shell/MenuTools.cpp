/*
 * Passes menu commands on to the world and its scene list. Start-up removes leftovers before it
 * writes defaults, and the frame update polls the shortcut.
 */
#include "shell/MenuTools.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

void MenuTools::onStart() {
  cleanUpAfterRiding();
  writeFirstRunDefaults();
}

void MenuTools::onUpdate() { clearStoreShortcut(); }

void MenuTools::LoadLevel(const std::string& name) { world().scenes().load(name); }

// Keeps the load handle for pendingLoad(); a second call replaces the first handle.
void MenuTools::LoadLevelAsync(const std::string& name) { pendingLoad_ = world().scenes().loadAsync(name); }

void MenuTools::SetTrue(platform::GameObject* object) {
  if (object) object->setActive(true);
}

void MenuTools::SetFalse(platform::GameObject* object) {
  if (object) object->setActive(false);
}

void MenuTools::ToggleObject(platform::GameObject* object) {
  if (object) object->setActive(!object->activeSelf());
}

void MenuTools::Exit() {
  platform::log::info("Quitting from the menu");
  world().quit();
}
