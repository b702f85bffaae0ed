/*
 * Shows an overlay and a second object at start, then keeps hiding the overlay at a steady
 * interval.
 */
#include "shell/teladedelay.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

void teladedelay::onStart() {
  if (mapasativa) mapasativa->setActive(true);
  idAds = PersistentState(world()).read(keys::IDADS);
  adManager = scene().findObjectOfType<AdManager>();
  if (teladelay) teladelay->setActive(true);
  startSequence(HideOverlayLoop());
  platform::log::game("Inicializa ADS");
}

void teladedelay::onUpdate() {
  if (idAds == 1) platform::log::game("anuncios destruidos");
}

platform::Sequence teladedelay::HideOverlayLoop() {
  for (;;) {
    // Waiting first gives the overlay its time on screen; one shown again at 1.5 s goes at about
    // 1.98 s.
    co_await platform::waitSeconds(0.99);
    if (teladelay) teladelay->setActive(false);
  }
}
