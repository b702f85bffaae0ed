#pragma once
#include "platform/scene/Component.hpp"

namespace TarvoScripts {

// Base of the touch riding controls that take over the bike's input axes. MotoController skips
// its keyboard path while a component derived from this sits on its object, without knowing
// the touch controls' own header. The reduced variant that leaves the keyboard path running
// derives from platform::Component directly.
class TouchControlsMarker : public platform::Component {
 public:
  TouchControlsMarker() = default;
  TouchControlsMarker(const TouchControlsMarker&) = default;
};

}  // namespace TarvoScripts
