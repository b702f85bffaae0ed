#pragma once
#include "platform/scene/Scene.hpp"

namespace content {

// The rider's screens on the menu's podium: "capacetes" (helmets), "mochilas" (backpacks)
// and "skins" (the skin shop, every skin side by side with its lock and price).
void buildCapacetes(platform::Scene& scene);
void buildMochilas(platform::Scene& scene);
void buildSkins(platform::Scene& scene);

}  // namespace content
