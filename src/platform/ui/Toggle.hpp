#pragma once
#include "platform/scene/Ref.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Signal.hpp"

namespace platform {

// An on/off switch: a click flips it; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the state changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void onStart() override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  void showGraphic();
  bool isOn_ = true;
};

}  // namespace platform
