/*
 * Passes the list's size with the index read, then shows the chosen backpack.
 */
#include "shell/CarregarMochilas.hpp"

#include "shell/PersistentState.hpp"

void CarregarMochilas::onStart() {
  selectedMochilasIndex = PersistentState(world()).readIndex(keys::IdMochilas, static_cast<int>(Mochilas.size()));
  ShowOnly(Mochilas, selectedMochilasIndex);
}
