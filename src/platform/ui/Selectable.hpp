#pragma once
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Transient.hpp"

namespace platform {

// Tints of a control's graphic by state; they multiply the graphic's own colour.
struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color pressed{0.784f, 0.784f, 0.784f, 1};
  Color disabled{0.784f, 0.784f, 0.784f, 0.502f};
};

// Base of the controls a pointer presses (Button, Toggle, Dropdown): it counts the pointers
// holding it, one per finger, and tints its target graphic while held or not interactable.
class Selectable : public Component {
 public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the tinted graphic; the Graphic on this object when unset

  // Held by at least one pointer (and interactable).
  bool isPressed() const { return interactable && !pointers_.value.empty(); }
  int pressCount() const { return static_cast<int>(pointers_.value.size()); }

  void onStart() override;
  void onDisable() override;
  void onLateUpdate() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 protected:
  void applyTint();

 private:
  Transient<std::vector<int>> pointers_;
};

}  // namespace platform
