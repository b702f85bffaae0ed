#pragma once
#include <cstdint>

#include "content/city/CityLayout.hpp"
#include "platform/scene/Scene.hpp"

namespace content {

// Builds "CenaCITY", the open city generated from `seed`: streets with sidewalks, kerbs,
// crossings and lane markings, blocks of buildings, the park, the plaza of ramps and the
// garage where the bike starts, parked cars, street lights and props that fall over. Every
// building has a near look (windows) and a far one; fog hides where the city ends.
void buildCenaCity(platform::Scene& scene, uint32_t seed = city::kCitySeed);

}  // namespace content
