/*
 * Returns to CenaAnterior on the back key.
 */
#include "shell/VoltarCena.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"
#include "shell/BackKeyPanel.hpp"

void VoltarCena::onStart() { back_ = BackKey(padButton); }

void VoltarCena::onUpdate() {
  // Order matters: closeOne runs only on a press, Voltar only if no panel was closed.
  if (back_.pressed(world()) && !BackKeyPanel::closeOne(scene())) Voltar();
}

void VoltarCena::Voltar() {
  platform::log::info("Back to '{}'", CenaAnterior);
  world().scenes().load(CenaAnterior);
}
