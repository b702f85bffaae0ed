#pragma once
#include "platform/scene/Component.hpp"

namespace TarvoScripts {

// The pressed state of one on-screen riding button. The controls sum the held buttons'
// `direction` values, so a throttle of 1 and a brake of -1 held together cancel.
class MobileButtonHandler : public platform::Component {
 public:
  // While held: `direction`; otherwise 0.
  int buttonPressed = 0;
  // Contribution while held: positive on throttle and right steer, negative on brake and left
  // steer, any non-zero value on the wheelie buttons.
  int direction = 0;

  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;
  // A hidden button hears no pointer up, so it lets go when switched off.
  void onDisable() override;
};

}  // namespace TarvoScripts
