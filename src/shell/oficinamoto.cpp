/*
 * Keeps the riding control mode and the mirror choice in two fields, loaded from the persistent
 * state at start. The mode and mirror buttons change field and stored value together, and onUpdate
 * applies the fields to the scene objects every frame, so the buttons don't touch those objects
 * themselves. The mode also goes straight to the riding controls once they have been found.
 */
#include "shell/oficinamoto.hpp"

#include "ads/AdManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "shell/PersistentState.hpp"

void oficinamoto::onStart() {
  if (platform::GameObject* p = painel.get()) p->setActive(openAtStart);
  adManager = scene().findObjectOfType<AdManager>();
  startSequence(FindRidingControls());
  PersistentState state(world());
  // Only the two modes exist; anything else stored (another build's value) reads as the arrows.
  idselectController = state.readIndex(keys::idselectController, 2);
  idRetrovisor = state.read(keys::Idretros);
}

void oficinamoto::HideBanner() {
  if (AdManager* ads = adManager.get()) ads->HideBanner();
}

platform::Sequence oficinamoto::FindRidingControls() {
  // The riding controls are made with the bike; half a second leaves them time to start.
  co_await platform::waitSeconds(0.5);
  // Until this runs the reference is empty, and a mode button only changes the field and the
  // stored values.
  ridingControls = scene().findObjectOfType<TarvoScripts::MobileController>();
}

void oficinamoto::show(size_t index, bool on) {
  // An index past the end is ignored, so a scene may list fewer than four control sets.
  if (index < conreolers.size())
    if (platform::GameObject* g = conreolers[index].get()) g->setActive(on);
}

void oficinamoto::onUpdate() {
  // Whatever closed the panel (its X, the back key), the button is back.
  if (platform::GameObject* b = openButton.get()) {
    const platform::GameObject* p = painel.get();
    // Without a panel the button stays shown.
    b->setActive(!p || !p->activeSelf());
  }
  if (idselectController == 0) {
    show(0, true);
    show(2, false);
    show(3, false);
    show(1, false);
  }
  if (idselectController == 1) {
    show(0, false);
    show(1, true);
    show(2, false);
    show(3, false);
  }
  if (!Retrovisor.empty())
    if (platform::GameObject* mirror = Retrovisor[0].get()) {
      // With a stored value other than 0 or 1 the mirror stays as it is.
      if (idRetrovisor == 1) mirror->setActive(true);
      else if (idRetrovisor == 0) mirror->setActive(false);
    }
}

void oficinamoto::buttonSetas() {
  // The live controls are set here because onUpdate only switches the objects on and off.
  if (TarvoScripts::MobileController* c = ridingControls.get()) c->selectController = 0;
  PersistentState state(world());
  state.write(keys::IdSelect, 0);
  state.write(keys::idselectController, 0);
  idselectController = 0;
}

void oficinamoto::buttonJoystick() {
  PersistentState state(world());
  state.write(keys::idselectController, 1);
  state.write(keys::IdSelect, 1);
  idselectController = 1;
  if (TarvoScripts::MobileController* c = ridingControls.get()) c->selectController = 1;
}

void oficinamoto::ativaRetrovisor() {
  idRetrovisor = 1;
  PersistentState(world()).write(keys::Idretros, 1);
}

void oficinamoto::desativaRetrovisor() {
  idRetrovisor = 0;
  PersistentState(world()).write(keys::Idretros, 0);
}

void oficinamoto::alterarCoroficina(const std::string&) { platform::log::game("PINTOU A MOTO"); }

void oficinamoto::AbrirPainel() {
  if (platform::GameObject* p = painel.get()) p->setActive(true);
}

void oficinamoto::FecharPainel() {
  if (platform::GameObject* p = painel.get()) p->setActive(false);
}
