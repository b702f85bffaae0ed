#pragma once
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Signal.hpp"

namespace platform {

// Calls its onClick listeners when a pointer goes down and up on it while it is interactable.
class Button : public Selectable {
 public:
  Signal<> onClick;

  void onPointerClick(const PointerEvent& e) override;
  // As if clicked (scripted flows, keyboard shortcuts); nothing when not interactable.
  void press();
};

}  // namespace platform
