#include "ads/outrojogos.hpp"

#include "platform/core/Url.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/PersistentState.hpp"

void outrojogos::onStart() {
  PersistentState state(world());
  ista = state.read(keys::ista);
  yts = state.read(keys::yts);
  onUpdate();  // a reward taken in an earlier run: its button never shows
}

void outrojogos::onUpdate() {
  if (ista == 1)
    if (platform::GameObject* b = istaa.get()) b->setActive(false);
  if (yts == 1)
    if (platform::GameObject* b = yt.get()) b->setActive(false);
}

void outrojogos::linkSend() { platform::openUrl(link); }

// A second tap before the button hides (the same frame) must not pay twice.
void outrojogos::istagam() {
  if (ista == 1) return;
  ista = 1;
  PersistentState(world()).write(keys::ista, 1);
  if (DinheiroCarteira* wallet = DinheiroCarteira::dinheiro.get()) wallet->Dinheiro(100);
}

void outrojogos::youtube() {
  if (yts == 1) return;
  yts = 1;
  PersistentState(world()).write(keys::yts, 1);
  if (DinheiroCarteira* wallet = DinheiroCarteira::dinheiro.get()) wallet->Dinheiro(100);
}
