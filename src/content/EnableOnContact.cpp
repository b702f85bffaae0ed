/*
 * Enables the listed components on contact with an object not tagged Ground, skipping references
 * that no longer resolve.
 */
#include "content/EnableOnContact.hpp"

#include "platform/physics/Collision.hpp"
#include "platform/scene/GameObject.hpp"

void EnableOnContact::onContactEnter(const platform::Collision& c) {
  if (!c.gameObject || c.gameObject->compareTag("Ground")) return;
  for (auto& ref : components)
    if (auto* comp = ref.get()) comp->setEnabled(true);
}
