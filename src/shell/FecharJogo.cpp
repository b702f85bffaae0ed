/*
 * A press first tries to close a panel, and only when none was open does it quit.
 */
#include "shell/FecharJogo.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"
#include "shell/BackKeyPanel.hpp"

void FecharJogo::onUpdate() {
  if (back_.pressed(world()) && !BackKeyPanel::closeOne(scene())) SairDoJogo();
}

void FecharJogo::SairDoJogo() {
  platform::log::game("Saiu do jogo");
  world().quit();
}
