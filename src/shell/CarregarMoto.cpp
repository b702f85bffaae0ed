/*
 * Reads the stored index against this list's size, then shows that bike.
 */
#include "shell/CarregarMoto.hpp"

#include "shell/PersistentState.hpp"

void CarregarMoto::onStart() {
  selectedBikeIndex = PersistentState(world()).readIndex(keys::IdBike, static_cast<int>(bike.size()));
  ShowOnly(bike, selectedBikeIndex);
}
