/*
 * Sells skins for money and shows a lock on those not yet bought. What is owned lives in the
 * persistent state, not in a field: saveSkin writes it there, and Atualizar reads it back to set
 * the locks. The wallet is reached through the shared DinheiroCarteira::dinheiro, the adverts
 * through a reference found at start.
 */
#include "shell/SelectSkin.hpp"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/PersistentState.hpp"

void SelectSkin::onStart() {
  adManager = scene().findObjectOfType<AdManager>();
  Atualizar();
}

bool SelectSkin::bought(int id) const { return PersistentState(world()).read(keys::skin, id) == keys::kSkinBought; }

void SelectSkin::Atualizar() {
  for (size_t i = 0; i < skins.size(); ++i)
    if (platform::GameObject* lock = skins[i].get()) lock->setActive(!bought(static_cast<int>(i)));
}

void SelectSkin::saveSkin(int id) {
  // The range is that of the price list, because id indexes custodointem further down.
  if (id < 0 || id >= static_cast<int>(custodointem.size())) {
    platform::log::warn("Skin {} has no price in the shop (it sells {}); nothing bought", id, custodointem.size());
    return;
  }
  // A skin already bought stays bought and is not paid for again.
  if (bought(id)) {
    platform::log::info("Skin {} is already bought; nothing charged", id);
    Atualizar();
    return;
  }
  // Rounded once, so the check and the charge use the same amount: 99.6 is checked and charged as
  // 100.
  const float price = std::round(custodointem[static_cast<size_t>(id)]);
  DinheiroCarteira* wallet = DinheiroCarteira::dinheiro.get();
  PersistentState state(world());
  if (!wallet || !wallet->VerificarSeTemDinheiro(static_cast<int32_t>(price))) {
    platform::log::game("nao tem dinheiro");
    if (platform::GameObject* offer = buttoAds.get()) offer->setActive(true);
    state.write(keys::recompensa, keys::kRecompensaItem);
    state.write(keys::skinID, id);
    // The money-reward advert pays 100 money; the skin itself is not granted.
    if (AdManager* ads = adManager.get()) ads->WatchAd2();
    return;
  }
  wallet->Dinheiro(-static_cast<int32_t>(price));
  state.write(keys::skin, id, keys::kSkinBought);
  // Has to follow the write, since the locks are set from the stored state.
  Atualizar();
  if (platform::AudioSource* sound = comprei.get()) sound->play();
  platform::log::game(fmt::format("comprou foi gasto dinheiro{}", price));
}

void SelectSkin::DeletarSaveSkin() {
  PersistentState state(world());
  // Goes by the lock list, not the price list.
  for (size_t i = 0; i < skins.size(); ++i) {
    state.write(keys::skin, static_cast<int>(i), keys::kSkinCleared);
    platform::log::game(fmt::format("skin ID:{} Foi Deletado", i));
  }
}
