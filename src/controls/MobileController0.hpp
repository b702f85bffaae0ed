#pragma once
#include "controls/MobileButtonHandler.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

// Reduced touch controls: buttons only, no rear lift, no stick. It never writes the wheelie
// copy flags, so its wheelie button alone lifts the front wheel. It leaves the simulation's
// keyboard path running.
class MobileController0 : public platform::Component {
 public:
  platform::Ref<MotoController> motoController;
  platform::Ref<MobileButtonHandler> forward, backward;
  platform::Ref<MobileButtonHandler> left, right;
  platform::Ref<MobileButtonHandler> wheelie;

  void onStart() override;
  void onFixedUpdate() override;
};

}  // namespace TarvoScripts
