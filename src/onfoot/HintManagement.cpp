/*
 * Turns trigger callbacks into writes on the tutorial board. Both the player and the board are
 * looked up once, at creation, and the callbacks ignore colliders that don't belong to the player.
 */
#include "onfoot/HintManagement.hpp"

#include "onfoot/ControlsTutorial.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Scene.hpp"

void HintManagement::onCreate() {
  playerObject = scene().findWithTag("Player");
  if (platform::GameObject* gc = scene().findWithTag("GameController")) tutorial = gc->getComponent<ControlsTutorial>();
}

// The touching collider may sit on a child object, so the object holding its rigid body is
// compared too. With no player found, nothing matches.
bool HintManagement::isPlayer(const platform::Collider& other) const {
  const platform::GameObject* p = playerObject.get();
  if (!p) return false;
  if (&other.gameObject() == p) return true;
  const platform::RigidBody* body = other.attachedRigidbody();
  return body && &body->gameObject() == p;
}

void HintManagement::onTriggerEnter(platform::Collider& other) {
  if (!isPlayer(other) || hintShown) return;
  if (ControlsTutorial* t = tutorial.get()) {
    t->showMessage = true;
    t->messageText = message;
  }
  // Keeps a further entry by the player from putting the first text back over the second.
  hintShown = true;
}

void HintManagement::onTriggerStay(platform::Collider& other) {
  if (message2.empty() || !isPlayer(other) || !VirtualInputRegistry::GetButtonDown(changeMessageButton)) return;
  if (ControlsTutorial* t = tutorial.get()) t->messageText = message2;
}

void HintManagement::onTriggerExit(platform::Collider& other) {
  if (!isPlayer(other)) return;
  if (ControlsTutorial* t = tutorial.get()) t->showMessage = false;
  scene().destroy(gameObject());
}
