#include "shell/FecharJogo.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

void FecharJogo::onUpdate() {
  if (back_.pressed(world())) SairDoJogo();
}

void FecharJogo::SairDoJogo() {
  platform::log::game("Saiu do jogo");
  world().quit();
}
