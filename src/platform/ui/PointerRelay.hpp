#pragma once
#include "platform/scene/Component.hpp"

namespace platform {

class GameObject;

// Hands a pointer event to every enabled component of `target` except `sender`, as the
// EventSystem does for a finger on the element.
void relayPointer(GameObject& target, const Component* sender, void (Component::*handler)(const PointerEvent&),
                  const PointerEvent& e);

}  // namespace platform
