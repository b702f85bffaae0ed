#pragma once
#include "platform/ads/AdTypes.hpp"

namespace platform {
class World;
}

// The advert request every advert of the game loads: a default request, made non-personalised
// unless the player accepted personalised adverts (stored "npa" = 0). A refusal (1) and a
// question never answered (-1) both give a non-personalised request.
platform::ads::AdRequest consentRequest(platform::World& world);
