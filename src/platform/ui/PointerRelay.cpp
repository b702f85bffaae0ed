#include "platform/ui/PointerRelay.hpp"

#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

void relayPointer(GameObject& target, const Component* sender, void (Component::*handler)(const PointerEvent&),
                  const PointerEvent& e) {
  // Handlers may add or destroy components: call the ones present now that are still alive.
  std::vector<Ref<Component>> targets;
  for (const auto& c : target.components())
    if (c.get() != sender) targets.emplace_back(c.get());
  for (const auto& r : targets)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) (c->*handler)(e);
}

}  // namespace platform
