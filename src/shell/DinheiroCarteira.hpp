#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
class CurrencyFormat;
}

// The wallet: money and diamonds, kept in the store ("money", "diamantes") and written at once
// on every change, with the money shown on a label in Brazilian reais. Each scene that shows
// a balance holds one; the one that started last is `dinheiro`, through which the skin shop,
// the advert rewards and the social-link rewards pay and reward.
class DinheiroCarteira : public platform::Component {
 public:
  // The wallet of the running scene (empty once that scene is unloaded).
  static inline platform::Ref<DinheiroCarteira> dinheiro;

  int32_t money = 0;
  int32_t diamantes = 0;
  int32_t ista = 0;  // copy of the stored photo-channel reward flag
  platform::Ref<platform::GameObject> ISTAPAINEL;                // the photo-channel reward offer
  platform::Ref<platform::Text> dinheirotxt;                     // shows the money
  platform::Ref<platform::GameObject> btn_bloquarParaUsarSkins;  // blocker over the skin list

  DinheiroCarteira();
  DinheiroCarteira(const DinheiroCarteira& o);
  ~DinheiroCarteira() override;

  // Adds `amount` (negative to pay) and stores the balance. No guard: callers check first.
  void Dinheiro(int32_t amount);
  void Diamantes(int32_t amount);
  bool VerificarSeTemDinheiro(int32_t amount) const { return money >= amount; }
  bool VerificarSeTemDiamantes(int32_t amount) const { return diamantes >= amount; }
  bool VerificarSeTemista(int32_t amount) const { return ista >= amount; }
  // Removes the skin-list blocker for `price` diamonds (for this visit of the screen only).
  void LiberarSkin(int32_t price);
  // Exchanges `count` diamonds for 10 money each.
  void trocadiamantes(int32_t count);

  void onStart() override;
  void onUpdate() override;

 private:
  std::unique_ptr<platform::CurrencyFormat> format_;
  int64_t shown_ = -1;  // the money the label shows; -1: not yet formatted
};
