/*
 * Shows or hides a popup every frame from a flag read once at start; closing sets both the flag
 * and its stored copy.
 */
#include "shell/PopupManager.hpp"

#include "shell/PersistentState.hpp"

void PopupManager::onStart() { hasOpened = PersistentState(world()).read(keys::HasOpened); }

void PopupManager::onUpdate() {
  if (popup) popup->setActive(hasOpened != 1);
}

void PopupManager::ClosePopup() {
  hasOpened = 1;
  PersistentState(world()).write(keys::HasOpened, 1);
  if (popup) popup->setActive(false);
}
