#pragma once
#include "platform/scene/Component.hpp"

// Keeps the sun's shadow distance to what the current graphics quality level affords: a
// weak phone shades only the street around the bike, a strong one the whole block.
class QualityShadowReach : public platform::Component {
 public:
  // Metres of shadow at quality levels 0 (no shadow map at all) to 5.
  float metres[6] = {0, 30, 50, 65, 85, 110};

  QualityShadowReach() = default;
  QualityShadowReach(const QualityShadowReach&) = default;

  void onStart() override { apply(); }
  void onUpdate() override { apply(); }

 private:
  void apply();
};
