#pragma once
#include <map>

#include "platform/core/Vec2.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {

class GameObject;
class Graphic;
class Component;
class World;
struct PointerEvent;

// Delivers the frame's pointer actions (Input::pointerActions, the mouse's left button as
// pointer -1 and every finger) to UI elements at the start of the frame, in arrival order:
//  - down: the topmost graphic under the pointer with raycastTarget is hit; the event goes to
//    the nearest object from it upwards that carries a component other than the layout and
//    drawing ones (RectTransform, Image, Text, Canvas), so a button's label passes its press to
//    the button. Every enabled component there gets onPointerDown.
//  - move: onPointerDrag, to the object that got the down, wherever the pointer now is.
//  - up: onPointerUp to that object, then onPointerClick if the pointer is released over it.
//  - cancel: onPointerUp only.
// Each pointer is followed on its own, so several fingers hold several controls at once.
class EventSystem : public Subsystem {
 public:
  explicit EventSystem(World& world);

  // The topmost graphic with raycastTarget under a screen point (pixels, top-left origin).
  Graphic* raycast(Vec2 screenPoint) const;
  bool isPointerOverUi(Vec2 screenPoint) const { return raycast(screenPoint) != nullptr; }
  // The object that got pointer `pointerId`'s down, while that pointer is held.
  GameObject* pressedObject(int pointerId) const;
  // Where pointer events aimed at `hit` go (see above); nullptr for none.
  static GameObject* handlerFor(GameObject* hit);

  void beginFrame() override;
  void sceneUnloaded() override { presses_.clear(); }

 private:
  struct Press {
    Ref<GameObject> target;
    Vec2 pressPosition;
    Vec2 lastPosition;
  };
  void send(GameObject* target, void (Component::*fn)(const PointerEvent&), const PointerEvent& e);

  World& world_;
  std::map<int, Press> presses_;
};

}  // namespace platform
