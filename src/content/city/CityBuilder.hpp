#pragma once
#include "content/city/CityLayout.hpp"
#include "content/city/CityLook.hpp"
#include "platform/scene/Scene.hpp"

// The parts of the city's scene, each from the layout (one file each).
namespace content::city {

// Level-of-detail and clutter distances, metres from the camera: fog starts at kFogStart, so
// whatever appears or changes look beyond it does so in the haze.
inline constexpr float kFogStart = 60.0f;
inline constexpr float kFogEnd = 210.0f;
inline constexpr float kBuildingDetailTo = 110.0f;
inline constexpr float kCarsTo = 130.0f;
inline constexpr float kSmallPropsTo = 100.0f;
inline constexpr float kLightsTo = 170.0f;

void buildStreets(platform::Scene& scene, platform::GameObject& root, const CityLayout& c, const CityLook& look);
void buildBlocks(platform::Scene& scene, platform::GameObject& root, const CityLayout& c, const CityLook& look);
void buildStreetLife(platform::Scene& scene, platform::GameObject& root, const CityLayout& c, const CityLook& look);
void buildPlaza(platform::Scene& scene, platform::GameObject& root, const Block& b, const CityLook& look);
void buildGarage(platform::Scene& scene, platform::GameObject& root, const CityLayout& c, const CityLook& look);

}  // namespace content::city
