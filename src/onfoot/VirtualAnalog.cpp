/*
 * An on-screen stick that turns pointer events into an axis vector and a double-tap button.
 * Pointer down and drag write inputVector and move the knob; pointer up or disabling resets both.
 * Other code reads the state through the registry, under the names registered in onStart.
 */
#include "onfoot/VirtualAnalog.hpp"

#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

float VirtualAnalog::GetAxis(std::string_view name) const {
  // The dead zone tests the length of the whole vector, so a slight x still reads while y is
  // pushed far.
  if (inputVector.length() <= dead) return 0.0f;
  if (name == inputXAxis) return invertX ? -inputVector.x : inputVector.x;
  if (name == inputYAxis) return invertY ? -inputVector.y : inputVector.y;
  return 0.0f;
}

// Skips the dead zone and gives only -1, 0 or 1.
float VirtualAnalog::GetAxisRaw(std::string_view name) const {
  if (name == inputXAxis) return sign(invertX ? -inputVector.x : inputVector.x);
  if (name == inputYAxis) return sign(invertY ? -inputVector.y : inputVector.y);
  if (name == buttonName) return pressed ? 1.0f : 0.0f;
  return 0.0f;
}

bool VirtualAnalog::GetButton(std::string_view name) const { return name == buttonName && pressed; }

void VirtualAnalog::onStart() {
  lastDownTime = 0;
  backgroundImage = gameObject().getComponent<platform::Image>();
  if (transform().childCount() > 0) knobImage = transform().child(0)->gameObject().getComponent<platform::Image>();
  // Remembered so that releasing can undo the press colour.
  if (platform::Image* knob = knobImage.get()) normalColor = knob->color;
  VirtualInputRegistry::RegisterAnalog(inputXAxis, this);
  VirtualInputRegistry::RegisterAnalog(inputYAxis, this);
  VirtualInputRegistry::RegisterAnalog(buttonName, this);
  pointerId = kIdle;
}

void VirtualAnalog::onPointerDown(const platform::PointerEvent& e) {
  const double now = time().time;
  // The first test keeps the very first press from counting as a second tap. The button then stays
  // pressed until the pointer is lifted.
  if (lastDownTime > 0 && now - lastDownTime < doubleTapWindow) {
    if (platform::Image* knob = knobImage.get()) knob->color = pressColor;
    pressed = true;
  }
  lastDownTime = now;
  // Handled as a drag too, so the stick responds to a touch before the finger moves.
  onPointerDrag(e);
}

void VirtualAnalog::onPointerDrag(const platform::PointerEvent& e) {
  pointerId = e.pointerId;
  const platform::Image* base = backgroundImage.get();
  const platform::RectTransform* rt = base ? base->rectTransform() : nullptr;
  platform::Vec2 local;
  if (rt && rt->screenPointToLocalPoint(e.position, local)) {
    const platform::Vec2 size = rt->size();
    const float nx = size.x != 0 ? local.x / size.x : 0.0f;
    const float ny = size.y != 0 ? local.y / size.y : 0.0f;
    // Maps a local x of -width..0 and a y of 0..height to -1..1, which assumes the background's
    // pivot is at its bottom right corner. With a width of 200, x = -100 gives 0 and x = -50 gives
    // 0.5.
    inputVector = {2.0f * nx + 1.0f, 2.0f * ny - 1.0f};
    const float len = inputVector.length();
    if (len > 1.0f) inputVector = len > 0.00001f ? inputVector / len : platform::Vec2{};
    // The knob travels at most a third of the background's size from its rest position.
    if (platform::Image* knob = knobImage.get())
      if (auto* krt = knob->rectTransform())
        krt->anchoredPosition = {inputVector.x * size.x / 3.0f, inputVector.y * size.y / 3.0f};
  }
  // Applied after the knob is placed, so sensitivity changes the axis values and not the drawing.
  inputVector = inputVector * sensitivity;
}

void VirtualAnalog::onPointerUp(const platform::PointerEvent&) {
  if (platform::Image* knob = knobImage.get()) {
    knob->color = normalColor;
    if (auto* krt = knob->rectTransform()) krt->anchoredPosition = {};
  }
  pressed = false;
  inputVector = {};
  pointerId = kIdle;
}

void VirtualAnalog::onDisable() {
  // A stick disabled while held would otherwise keep its last deflection. onPointerUp ignores its
  // event, so an empty one will do.
  if (pressed || pointerId != kIdle) onPointerUp({});
}
