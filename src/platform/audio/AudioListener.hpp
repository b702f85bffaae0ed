#pragma once
#include "platform/scene/Component.hpp"

namespace platform {

// The ears of the game, at its object's position and facing its forward axis. Positional
// sources are heard relative to the active listener: the one enabled last among those still
// enabled. With none, they are heard from the world origin facing +Z.
class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform
