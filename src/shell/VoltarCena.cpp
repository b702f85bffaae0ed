#include "shell/VoltarCena.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

void VoltarCena::onStart() { back_ = BackKey(padButton); }

void VoltarCena::onUpdate() {
  if (back_.pressed(world())) Voltar();
}

void VoltarCena::Voltar() {
  platform::log::info("Back to '{}'", CenaAnterior);
  world().scenes().load(CenaAnterior);
}
