#include "shell/FecharJogo.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

void FecharJogo::onUpdate() {
  if (!back_.pressed(world())) return;
  for (const auto& panel : closeFirst)
    if (platform::GameObject* p = panel.get(); p && p->activeSelf()) {
      p->setActive(false);
      return;
    }
  SairDoJogo();
}

void FecharJogo::SairDoJogo() {
  platform::log::game("Saiu do jogo");
  world().quit();
}
