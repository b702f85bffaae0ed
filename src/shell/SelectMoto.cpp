/*
 * Runs the garage: browsing bikes, buying locked ones with the wallet's money and loading the
 * riding scenes. Lock flags start from the scene, are overlaid with stored ones in onStart and are
 * written back as a whole list by UnlockedMoto. The reward button follows the flag of the bike
 * shown, refreshed each frame.
 */
#include "shell/SelectMoto.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

void SelectMoto::onStart() {
  ShowOnly(bike, selectedBikeIndex);
  PersistentState state(world());
  // A stored bike outside the list (an older build with more bikes) shows bike 0.
  selectedBikeIndex = state.readIndex(keys::IdBike, static_cast<int>(bike.size()));
  const int32_t storedLength = state.read(keys::IdUnlockLength);
  if (storedLength <= 0) return;  // never stored: the scene's flags stand
  // Entries beyond either list are left alone: the shorter of the two decides.
  const int n = std::min<int>(storedLength, static_cast<int>(IdUnlocked.size()));
  // With 3 stored entries and 5 flags, the last two keep the scene's values; with 5 stored and 3
  // flags, the last two stored entries are not read.
  for (int i = 0; i < n; ++i) IdUnlocked[static_cast<size_t>(i)] = state.read(keys::IdUnlock, i);
}

void SelectMoto::onUpdate() {
  carouselFrame(world(), bike, selectedBikeIndex);
  RefreshRewardButton();
}

// A bike with no entry in IdUnlocked counts as unlocked; the range test also guards the lookup.
bool SelectMoto::shownBikeLocked() const {
  return selectedBikeIndex >= 0 && selectedBikeIndex < static_cast<int>(IdUnlocked.size()) &&
         IdUnlocked[static_cast<size_t>(selectedBikeIndex)] != 0;
}

void SelectMoto::RefreshRewardButton() {
  if (platform::GameObject* reward = buttonReward.get()) reward->setActive(shownBikeLocked());
}

void SelectMoto::LeftArrowButton() {
  if (carouselLeft(selectedBikeIndex)) ShowOnly(bike, selectedBikeIndex);
}

void SelectMoto::RightArrowButton() {
  if (carouselRight(selectedBikeIndex, static_cast<int>(bike.size()))) ShowOnly(bike, selectedBikeIndex);
}

void SelectMoto::SelectMotoButton() { PersistentState(world()).write(keys::IdBike, selectedBikeIndex); }

void SelectMoto::ButtonComprar(int32_t price) {
  DinheiroCarteira* wallet = dinheiroCarteira.get();
  if (!wallet) {
    platform::log::warn("The garage has no wallet; the purchase is ignored");
    return;
  }
  // A balance equal to the price is enough: 500 for a price of 500 leaves 0.
  if (wallet->money < price) {
    platform::log::game("Não Pode Comprar");
    return;
  }
  platform::log::game("Pode Comprar");
  wallet->money -= price;
  // The unlock is stored before the new balance, and both use the wallet amount already reduced in
  // memory.
  UnlockedMoto();
  PersistentState(world()).write(keys::money, wallet->money);
  platform::log::game(fmt::format("Salvou Compra: {}", wallet->money));
}

// Clears the shown bike's lock without touching the wallet; ButtonComprar does the charging.
void SelectMoto::UnlockedMoto() {
  if (shownBikeLocked()) {
    IdUnlocked[static_cast<size_t>(selectedBikeIndex)] = 0;
    if (platform::GameObject* reward = buttonReward.get()) reward->setActive(false);
  }
  PersistentState state(world());
  // The length must be stored along with the flags, since onStart ignores the list while the
  // length is 0.
  state.write(keys::IdUnlockLength, static_cast<int32_t>(IdUnlocked.size()));
  for (size_t i = 0; i < IdUnlocked.size(); ++i) state.write(keys::IdUnlock, static_cast<int>(i), IdUnlocked[i]);
}

void SelectMoto::PlayGame() { world().scenes().load(2); }
void SelectMoto::CITY() { world().scenes().load("CenaCITY"); }
void SelectMoto::PISTA() { world().scenes().load("CenaPISTA"); }
void SelectMoto::QuitGame() { world().quit(); }
