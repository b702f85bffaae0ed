/*
 * Keeps the steering choice both in idcontros and in the persistent state, and passes the advert
 * button on to the AdManager found in onStart.
 */
#include "controls/ADSMD.hpp"

#include "ads/AdManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "shell/PersistentState.hpp"

void ADSMD::onStart() {
  adManagerSt = scene().findObjectOfType<AdManager>();
  idcontros = PersistentState(world()).read(keys::idcontros);
}

void ADSMD::joyti() {
  idcontros = 0;
  PersistentState(world()).write(keys::idcontros, 0);
}

void ADSMD::setas() {
  idcontros = 1;
  PersistentState(world()).write(keys::idcontros, 1);
}

void ADSMD::ativaADS() {
  AdManager* ads = adManagerSt.get();
  // A scene with no manager, or a manager with no interstitial, is an accepted case.
  if (!ads || !ads->interstitial) {
    platform::log::debug("No interstitial advert in this scene to show");
    return;
  }
  ads->interstitial->show();
}
