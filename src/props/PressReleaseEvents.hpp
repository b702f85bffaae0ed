#pragma once
#include "platform/scene/Component.hpp"
#include "platform/ui/Signal.hpp"

// Binds operations to an on-screen element's press and release (the horn button, a button's
// click sounds): the first pointer down calls onPress, the last pointer up calls onRelease.
class PressReleaseEvents : public platform::Component {
 public:
  platform::Signal<> onPress;
  platform::Signal<> onRelease;

  PressReleaseEvents() = default;
  // Listeners belong to the scene that wired them, not to copies.
  PressReleaseEvents(const PressReleaseEvents& o) : Component(o) {}

  void onPointerDown(const platform::PointerEvent&) override;
  void onPointerUp(const platform::PointerEvent&) override;
  void onDisable() override;

  bool held() const { return pointers_ > 0; }

 private:
  int pointers_ = 0;
};
