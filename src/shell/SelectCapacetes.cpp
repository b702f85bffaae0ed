/*
 * Drives the helmet carousel through the shared helpers and stores the choice on request. Browsing
 * changes the index in memory; SelectIdCapacetes is what writes it, and PlayGame loads the next
 * scene without saving.
 */
#include "shell/SelectCapacetes.hpp"

#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

void SelectCapacetes::onStart() {
  // This shows the index the component started with; the stored one is read next and first reaches
  // carouselFrame in onUpdate.
  ShowOnly(Capacetes, selectedCapacetesIndex);
  selectedCapacetesIndex = PersistentState(world()).readIndex(keys::IdCapacetes, static_cast<int>(Capacetes.size()));
}

void SelectCapacetes::onUpdate() {
  carouselFrame(world(), Capacetes, selectedCapacetesIndex);
}

void SelectCapacetes::LeftArrowVoltar() {
  if (carouselLeft(selectedCapacetesIndex)) ShowOnly(Capacetes, selectedCapacetesIndex);
}

void SelectCapacetes::RightArrowProximo() {
  if (carouselRight(selectedCapacetesIndex, static_cast<int>(Capacetes.size()))) ShowOnly(Capacetes, selectedCapacetesIndex);
}

void SelectCapacetes::SelectIdCapacetes() { PersistentState(world()).write(keys::IdCapacetes, selectedCapacetesIndex); }

void SelectCapacetes::PlayGame() { world().scenes().load(1); }
