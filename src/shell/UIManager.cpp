/*
 * Hides the menu panel at creation, then shows or hides it on request.
 */
#include "shell/UIManager.hpp"

#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

void UIManager::onCreate() { HideMenu(); }

void UIManager::ShowMenu() {
  if (panelMenu) panelMenu->setActive(true);
}

void UIManager::HideMenu() {
  if (panelMenu) panelMenu->setActive(false);
}

void UIManager::OnUserClickAdsSettings() {
  // Written before the load, so it is already stored when scene 0 starts.
  PersistentState(world()).write(keys::npa, -1);
  world().scenes().load(0);
}
