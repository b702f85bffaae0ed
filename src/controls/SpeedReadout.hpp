#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace TarvoScripts {
class MotoController;
}

// The riding HUD's speed readout while the bike's simulation is switched off (a crash, the
// rider off the bike): the physics step that writes it then no longer runs, so this writes it in
// the same form from the chassis body's speed, the gear that speed falls in beside it. It never
// shows a speed the bike has left behind, and "N" once the bike lies still.
class SpeedReadout : public platform::Component {
 public:
  platform::Ref<TarvoScripts::MotoController> moto;
  platform::Ref<platform::Text> text;

  void onUpdate() override;
};
