/*
 * Prepares the menu scene and handles the developer reset. The defaults depend on two things: a
 * scene without the menu music object and a FirstRun value other than "True". Clearing the store
 * removes FirstRun, so the next menu start without that object writes the defaults again.
 */
#include <string>

#include "platform/app/LaunchOptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "shell/MenuTools.hpp"
#include "shell/PersistentState.hpp"

void MenuTools::cleanUpAfterRiding() {
  if (platform::GameObject* music = scene().find("LevelMusic(Clone)")) scene().destroy(*music);
}

void MenuTools::writeFirstRunDefaults() {
  PersistentState state(world());
  // FirstRun is compared as text, and its absent value is the empty string, so a fresh store
  // passes this test.
  if (!scene().find("MenuMusic(Clone)") && state.read(keys::FirstRun) != "True") {
    state.write(keys::FirstRun, "True");
    state.write(keys::Resolution, 2);
    state.write(keys::EngineVolume, 0.74f);
    state.write(keys::MusicVolume, 1.0f);
    state.write(keys::ShowDistance, 3);
    state.write(keys::CoinAudio, 3);
    state.write(keys::Car0, 3);
    state.write(keys::Level0, 3);
  }
  if (state.read(keys::Update) != "True") state.write(keys::FirstRun, "True");
}

void MenuTools::clearStoreShortcut() {
  // One stray key press would wipe a player's progress: the shortcut is for developers only.
  const auto* options = world().service<platform::LaunchOptions>();
  if (!options || !options->dev) return;
  const platform::Input* input = world().service<platform::Input>();
  if (!input || !input->getKeyDown("H")) return;
  platform::Store* store = world().service<platform::Store>();
  if (!store) return;
  // The location and key names are collected before the deletion, because hasKey would find
  // nothing afterwards. With money and npa stored, the list reads "money, npa", in registry order.
  const std::string where = store->persistent() ? store->path().string() : std::string("memory");
  std::string named;
  for (const keys::Entry& e : keys::registry())
    if (store->hasKey(e.name)) named += (named.empty() ? "" : ", ") + std::string(e.name);
  platform::log::warn("Developer shortcut H: deleting every key of the saved game ({}): {}{}", where,
                      named.empty() ? std::string("none of the fixed keys") : named,
                      " and any numbered keys (unlocks, skins, colours)");
  PersistentState(world()).deleteAll();
}
