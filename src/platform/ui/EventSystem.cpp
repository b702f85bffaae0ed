/*
 * Turns the frame's pointer actions into component callbacks. A press runs raycast, then
 * handlerFor, and stores the resulting object in presses_ under the pointer id; later moves and
 * the release look that entry up, so they reach the same object even after the pointer has left
 * it. A release raycasts once more to decide whether it is also a click. Targets are kept as Ref,
 * so an object destroyed during a press reads as null and send drops the event.
 */
#include "platform/ui/EventSystem.hpp"

#include <vector>

#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

EventSystem::EventSystem(World& world) : world_(world) {
  // Input must be in the frame before us: its beginFrame gathers what we deliver.
  world.ensure<Input>();
}

Graphic* EventSystem::raycast(Vec2 p) const {
  const std::vector<Graphic*> order = Canvas::graphicsInDrawOrder(world_);
  // What is drawn last lies on top, so the search runs backwards and the first match wins.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->hitTest(p)) return *it;
  return nullptr;
}

GameObject* EventSystem::handlerFor(GameObject* hit) {
  for (GameObject* g = hit; g;) {
    for (auto& c : g->components()) {
      Component* comp = c.get();
      // Disabled components don't count, so an object whose only handler is disabled passes the
      // event on to its parent.
      if (!comp->isActiveAndEnabled()) continue;
      if (!dynamic_cast<RectTransform*>(comp) && !dynamic_cast<Graphic*>(comp) && !dynamic_cast<Canvas*>(comp))
        return g;
    }
    if (g->getComponent<Canvas>()) return nullptr;  // not past the canvas
    Transform* p = g->transform().parent();
    g = p ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
  auto it = presses_.find(pointerId);
  return it == presses_.end() ? nullptr : it->second.target.get();
}

void EventSystem::send(GameObject* target, void (Component::*fn)(const PointerEvent&), const PointerEvent& e) {
  if (!target || !target->activeInHierarchy()) return;
  // Handlers may add or destroy components; call the ones present now that are still alive.
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components()) comps.emplace_back(c.get());
  for (const Ref<Component>& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) (c->*fn)(e);
}

void EventSystem::beginFrame() {
  const Input* input = world_.service<Input>();
  if (!input) return;
  // A copy: handlers may inject input, which only changes the next frame's actions.
  const std::vector<PointerAction> actions = input->pointerActions();
  for (const PointerAction& a : actions) {
    PointerEvent e;
    e.pointerId = a.pointerId;
    e.position = a.position;
    switch (a.kind) {
      case PointerAction::Kind::Down: {
        Graphic* hit = raycast(a.position);
        GameObject* target = handlerFor(hit ? &hit->gameObject() : nullptr);
        // Stored before the send, so pressedObject already answers inside onPointerDown. A press
        // on nothing is stored too, with a null target, and its later events go nowhere.
        presses_[a.pointerId] = {target, a.position, a.position};
        e.pressPosition = a.position;
        send(target, &Component::onPointerDown, e);
        break;
      }
      case PointerAction::Kind::Move: {
        auto it = presses_.find(a.pointerId);
        if (it == presses_.end()) break;
        e.delta = a.position - it->second.lastPosition;
        e.pressPosition = it->second.pressPosition;
        // Written before the send: a handler may change presses_, so the iterator is not used
        // after it.
        it->second.lastPosition = a.position;
        if (e.delta == Vec2{}) break;
        send(it->second.target.get(), &Component::onPointerDrag, e);
        break;
      }
      case PointerAction::Kind::Up:
      case PointerAction::Kind::Cancel: {
        auto it = presses_.find(a.pointerId);
        if (it == presses_.end()) break;
        // Copied and erased first, so pressedObject no longer reports this pointer while
        // onPointerUp and onPointerClick run.
        const Press press = it->second;
        presses_.erase(it);
        e.delta = a.position - press.lastPosition;
        e.pressPosition = press.pressPosition;
        GameObject* target = press.target.get();
        send(target, &Component::onPointerUp, e);
        if (a.kind == PointerAction::Kind::Up && target) {
          // The two handlers are compared, not the graphics: pressing a button's label and
          // releasing on its background still clicks.
          Graphic* hit = raycast(a.position);
          if (handlerFor(hit ? &hit->gameObject() : nullptr) == target) send(target, &Component::onPointerClick, e);
        }
        break;
      }
    }
  }
}

}  // namespace platform
