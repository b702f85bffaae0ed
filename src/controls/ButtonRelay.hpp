#pragma once
#include "controls/MobileButtonHandler.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

// A second on-screen copy of a riding button: holding it holds the original's handler, which
// the touch controls read. The stunt tabs show a button in several of their groups, while each
// group is shown alone and the controls read one handler per button.
class ButtonRelay : public platform::Component {
 public:
  platform::Ref<TarvoScripts::MobileButtonHandler> target;

  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;
  // Hidden while held (another tab chosen), it hears no pointer up: it lets go then.
  void onDisable() override;

 private:
  bool holding_ = false;
};
