#pragma once
#include "platform/scene/Scene.hpp"

namespace content {

// The garage "garagem": the bikes of assets/bikes/garagem.json on a turntable under a
// spotlight, one at a time, with the arrows, the wallet, the buy and unlock offer of a locked
// bike, and the choose and ride buttons.
void buildGaragem(platform::Scene& scene);

}  // namespace content
