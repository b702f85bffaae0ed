/*
 * Keeps the balances in memory and in the store together: onStart reads them, and every payment or
 * reward goes through Dinheiro or Diamantes, which add, clamp and write in one step. The label is
 * refreshed by onUpdate, so a change shows there without the paying code touching it.
 */
#include "shell/DinheiroCarteira.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/i18n/CurrencyFormat.hpp"
#include "shell/PersistentState.hpp"

namespace {
// Balances saturate instead of wrapping: a reward on a full wallet must not turn it negative.
int32_t addClamped(int32_t a, int32_t b) {
  // The sum is made in 64 bits, where it cannot overflow: 2147483647 + 10 comes out as 2147483657
  // and is then cut to 2147483647.
  const int64_t s = static_cast<int64_t>(a) + b;
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(s);
}
}  // namespace

DinheiroCarteira::DinheiroCarteira() = default;
// Written out because the unique_ptr member cannot be copied. format_ and shown_ keep their
// defaults, so a copy makes its own formatter in onStart and formats its label anew.
DinheiroCarteira::DinheiroCarteira(const DinheiroCarteira& o)
    : Component(o),
      money(o.money),
      diamantes(o.diamantes),
      ista(o.ista),
      ISTAPAINEL(o.ISTAPAINEL),
      dinheirotxt(o.dinheirotxt),
      btn_bloquarParaUsarSkins(o.btn_bloquarParaUsarSkins) {}
// Defined here, where CurrencyFormat is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
DinheiroCarteira::~DinheiroCarteira() = default;

void DinheiroCarteira::onStart() {
  dinheiro = this;
  PersistentState state(world());
  // A negative balance (an older build could store one) reads as 0 with a warning.
  money = state.readNonNegative(keys::money);
  diamantes = state.readNonNegative(keys::diamantes);
  ista = state.read(keys::ista);
  platform::log::game(fmt::format("Carregar Money: {}", money));
  format_ = std::make_unique<platform::CurrencyFormat>("pt-BR");
}

void DinheiroCarteira::onUpdate() {
  if (platform::Text* label = dinheirotxt.get()) {
    // Formats only when the money has changed or the label is empty, not on every frame.
    if (shown_ != money || label->text.empty()) {
      label->text = format_ ? format_->format(static_cast<double>(money)) : std::string();
      shown_ = money;
    }
  }
  if (money <= 0) money = 0;
  if (ista >= 1)
    if (platform::GameObject* panel = ISTAPAINEL.get()) panel->setActive(false);
  if (diamantes <= 0) diamantes = 0;
}

void DinheiroCarteira::Dinheiro(int32_t amount) {
  money = addClamped(money, amount);
  platform::log::game(fmt::format("comprou{}", amount));
  PersistentState(world()).write(keys::money, money);
}

void DinheiroCarteira::Diamantes(int32_t amount) {
  diamantes = addClamped(diamantes, amount);
  platform::log::game(fmt::format("comprou{}", amount));
  PersistentState(world()).write(keys::diamantes, diamantes);
}

void DinheiroCarteira::LiberarSkin(int32_t price) {
  if (diamantes < price) {
    platform::log::game("nao tem dimaantes");
    return;
  }
  Diamantes(-price);
  if (platform::GameObject* blocker = btn_bloquarParaUsarSkins.get()) blocker->setActive(false);
  platform::log::game("comprou skins;");
}

void DinheiroCarteira::trocadiamantes(int32_t count) {
  if (diamantes < count) {
    platform::log::game("nao tem dimaantes");
    return;
  }
  // The product is made in 64 bits and clamped: 300000000 diamonds would give 3000000000 money,
  // which becomes 2147483647.
  Diamantes(-count);
  // One diamond is worth 10 money.
  Dinheiro(static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(count) * 10,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max())));
  platform::log::game("comprou;");
}
