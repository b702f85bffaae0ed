/*
 * Passes the list's size with the index read, then shows the chosen helmet.
 */
#include "shell/CarregarCapacetes.hpp"

#include "shell/PersistentState.hpp"

void CarregarCapacetes::onStart() {
  selectedCapacetesIndex = PersistentState(world()).readIndex(keys::IdCapacetes, static_cast<int>(Capacetes.size()));
  ShowOnly(Capacetes, selectedCapacetesIndex);
}
