/*
 * Swaps the walking character for the rider on the vehicle, and back, by switching objects,
 * cameras and canvases. Trigger callbacks on tagged door zones record the vehicle and show the
 * enter button. EntrarnoCarro() deactivates the object that carries this component, so
 * SairdoCarro() has to be called from elsewhere while that object is inactive.
 */
#include "onfoot/EntrarNoCarro.hpp"

#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/MoveBehaviourMobile.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Scene.hpp"

namespace {
void setActive(const platform::Ref<platform::GameObject>& g, bool on) {
  if (platform::GameObject* o = g.get()) o->setActive(on);
}
}  // namespace

void EntrarNoCarro::onStart() {
  // Objects shown during the first seconds (a bike the scene's loader picks) are found by the
  // second lookup.
  invokeAfter(3.0, [this] { FindVehicleReferences(); });
  PontoEntradaSaida = scene().findWithTag(kDoorTag);
  Player = &gameObject();
  PlayerDentrodoCarro = scene().findWithTag("PlayerDentrodoCarro");
  carro = scene().findWithTag("Motos");
  // The reference is taken before the object is hidden, and FindVehicleReferences() leaves it
  // alone, so both switches can still reach it.
  setActive(PlayerDentrodoCarro, false);
}

void EntrarNoCarro::FindVehicleReferences() {
  PontoEntradaSaida = scene().findWithTag(kDoorTag);
  Player = &gameObject();
  carro = scene().findWithTag("Motos");
}

void EntrarNoCarro::onLateUpdate() {
  if (start) return;
  setActive(CameraRCC, false);
  setActive(CanvasRCC, false);
  start = true;
}

void EntrarNoCarro::onTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().compareTag(kDoorTag)) return;
  // The door zone may sit deep in the vehicle's hierarchy, so the topmost object is taken as the
  // vehicle.
  carro = &other.transform().root()->gameObject();
  ColidiuComPorta = true;
  setActive(botaoEntrar, true);
}

void EntrarNoCarro::onTriggerExit(platform::Collider& other) {
  if (!other.gameObject().compareTag(kDoorTag)) return;
  carro = nullptr;
  ColidiuComPorta = false;
  setActive(botaoEntrar, false);
}

void EntrarNoCarro::EntrarnoCarro() {
  setActive(CameraPersonagem, false);
  setActive(CanvasPersonagem, false);
  setActive(CameraRCC, true);
  platform::log::game("entrou");
  setActive(Player, false);
  setActive(PlayerDentrodoCarro, true);
  setActive(CanvasRCC, true);
  gameObject().setActive(false);
}

void EntrarNoCarro::SairdoCarro() {
  setActive(CanvasRCC, false);
  setActive(Player, true);
  platform::GameObject* player = Player.get();
  if (player) {
    // The exit point's position is read now, not at entry, so the character appears where the zone
    // currently is.
    if (platform::GameObject* exit = PontoEntradaSaida.get()) player->transform().setPosition(exit->transform().position());
    // Nothing in this class disables these two components; enabling them undoes a change made
    // elsewhere.
    if (auto* manager = player->getComponent<BasicBehaviourMobile>()) manager->setEnabled(true);
    if (auto* move = player->getComponent<MoveBehaviourMobile>()) move->setEnabled(true);
  }
  setActive(CameraPersonagem, true);
  setActive(CameraRCC, false);
  if (player) {
    player->setActive(true);
    player->transform().setParent(nullptr);
  }
  platform::log::game("saiu");
  setActive(PlayerDentrodoCarro, false);
  setActive(CanvasPersonagem, true);
}
