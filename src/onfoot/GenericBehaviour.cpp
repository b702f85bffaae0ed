/*
 * Caches the manager that manager() returns, so a subclass overriding onCreate must still call
 * this.
 */
#include "onfoot/GenericBehaviour.hpp"

#include "onfoot/BasicBehaviourMobile.hpp"
#include "platform/scene/GameObject.hpp"

void GenericBehaviour::onCreate() {
  behaviourManager = gameObject().getComponent<BasicBehaviourMobile>();
  sprintAllowed = true;
}
