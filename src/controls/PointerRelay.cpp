#include "controls/PointerRelay.hpp"

#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

void relayPointer(platform::GameObject& target, const platform::Component* sender,
                  void (platform::Component::*handler)(const platform::PointerEvent&),
                  const platform::PointerEvent& e) {
  // Handlers may add or destroy components: call the ones present now that are still alive.
  std::vector<platform::Ref<platform::Component>> targets;
  for (const auto& c : target.components())
    if (c.get() != sender) targets.emplace_back(c.get());
  for (const auto& r : targets)
    if (platform::Component* c = r.get(); c && c->isActiveAndEnabled()) (c->*handler)(e);
}
