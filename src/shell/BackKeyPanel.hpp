#pragma once
#include "platform/scene/Component.hpp"

namespace platform {
class Scene;
}

// Marks a panel that the back key closes before it leaves the screen (the settings, the
// promotion panel, the workshop): the screen's back key (FecharJogo, VoltarCena) hides an open
// one instead of quitting or going back.
class BackKeyPanel : public platform::Component {
 public:
  // Hides the newest open panel of `scene`; false when none is open.
  static bool closeOne(platform::Scene& scene);
};
