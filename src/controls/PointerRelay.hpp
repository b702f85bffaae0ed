#pragma once
#include "platform/scene/Component.hpp"

namespace platform {
class GameObject;
}

// Hands a pointer event to every enabled component of `target` except `sender`, as the
// EventSystem does for a finger on the element.
void relayPointer(platform::GameObject& target, const platform::Component* sender,
                  void (platform::Component::*handler)(const platform::PointerEvent&),
                  const platform::PointerEvent& e);
