#pragma once
#include "platform/core/Vec2.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class RectTransform;

// A fixed on-screen stick. It sits on the base element (a RectTransform with an Image); its
// handle is a child element that follows the finger within the base. The outputs run -1..1:
// the pointer's offset from the base's centre divided by the base's half size (a circle for a
// square base), limited to length 1; right and up are positive. Below the dead zone the output
// is 0. The first pointer to go down holds the stick until it lifts; others are ignored.
// onPointerDown/onPointerUp are virtual (Component's) so that a game stick can add to them,
// calling these first.
class Joystick : public Component {
 public:
  float handleRange = 1.0f;  // handle travel in base half-sizes, 0..1 keeps it inside the base
  float deadZone = 0.0f;     // output length 0..1 read as 0
  Ref<RectTransform> handle;  // the first child's RectTransform when unset at start

  float horizontal() const { return input_.x; }
  float vertical() const { return input_.y; }
  Vec2 direction() const { return input_; }
  // The pointer holding the stick, or kNoPointer.
  int pointerId() const { return pointerId_; }
  static constexpr int kNoPointer = -100;

  void onStart() override;
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 protected:
  void follow(Vec2 screenPoint);
  void release();
  Vec2 input_;
  int pointerId_ = kNoPointer;
};

}  // namespace platform
