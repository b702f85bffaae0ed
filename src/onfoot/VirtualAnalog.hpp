#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"

// An on-screen analog stick of the on-foot canvas, on the stick's base image; the base's first
// child carries the knob image. The base's pivot is expected at its lower-right corner, which
// maps the base onto -1..1 on both axes with (0, 0) at its centre. A double tap (two pointer
// downs within 0.4 s) presses the stick's button until the second touch lifts.
class VirtualAnalog : public platform::Component {
 public:
  std::string inputXAxis;
  bool invertX = false;
  std::string inputYAxis;
  bool invertY = false;
  float dead = 0.02f;        // stick-vector length at or below which GetAxis answers 0
  float sensitivity = 1.0f;  // factor on the stick vector after each drag
  std::string buttonName;
  platform::Color pressColor = platform::Color::white();

  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  int GetId() const { return pointerId; }

  platform::Vec2 vector() const { return inputVector; }
  bool isPressed() const { return pressed; }

  void onStart() override;
  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerDrag(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;
  // A control hidden while held (its canvas switched off) lets go, as the finger's lift would.
  void onDisable() override;

  static constexpr int kIdle = -100;

 private:
  platform::Ref<platform::Image> backgroundImage;
  platform::Ref<platform::Image> knobImage;
  platform::Vec2 inputVector;
  bool pressed = false;
  platform::Color normalColor = platform::Color::white();
  double lastDownTime = 0;
  float doubleTapWindow = 0.4f;  // seconds
  int pointerId = kIdle;
};
