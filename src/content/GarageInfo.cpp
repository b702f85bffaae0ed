/*
 * Copies the selected bike's entries into the garage labels each frame and passes its price to the
 * purchase. The lists are parallel, indexed by selectedBikeIndex.
 */
#include "content/GarageInfo.hpp"

#include <fmt/format.h>

namespace {
// Null for a negative or too large index, so a short list blanks its label instead of being read
// out of bounds.
template <class T>
const T* at(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void GarageInfo::onStart() { format_ = std::make_unique<platform::CurrencyFormat>("pt-BR"); }

void GarageInfo::Comprar() {
  SelectMoto* g = garage.get();
  if (!g) return;
  if (const int* price = at(prices, g->selectedBikeIndex)) g->ButtonComprar(*price);
}

void GarageInfo::onUpdate() {
  SelectMoto* g = garage.get();
  if (!g) return;
  const int i = g->selectedBikeIndex;
  if (platform::Text* t = nameText.get()) t->text = at(names, i) ? *at(names, i) : "";
  if (platform::Text* t = detailText.get()) t->text = at(details, i) ? *at(details, i) : "";
  if (platform::Text* t = priceText.get())
    t->text = at(prices, i) && format_ ? format_->format(static_cast<double>(*at(prices, i))) : "";
  // Without a wallet the label keeps its last text.
  if (platform::Text* t = diamondsText.get())
    if (DinheiroCarteira* w = g->dinheiroCarteira.get()) t->text = fmt::format("◆ {}", w->diamantes);
  if (platform::GameObject* b = unlockedButtons.get()) b->setActive(!g->shownBikeLocked());
}
