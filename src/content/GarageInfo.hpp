#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/i18n/CurrencyFormat.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Text.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/SelectMoto.hpp"

// The garage's labels: the shown bike's name, character and price, the diamonds; the buy
// button pays the shown bike's price, and the choose and ride buttons show only for bikes
// that are unlocked.
class GarageInfo : public platform::Component {
 public:
  platform::Ref<SelectMoto> garage;
  std::vector<std::string> names, details;
  std::vector<int> prices;
  platform::Ref<platform::Text> nameText, detailText, priceText, diamondsText;
  platform::Ref<platform::GameObject> unlockedButtons;

  // The buy button: the shown bike at its own price.
  void Comprar();

  void onStart() override;
  void onUpdate() override;

 private:
  std::unique_ptr<platform::CurrencyFormat> format_;
};
