#pragma once

namespace platform {
class Scene;
}

namespace content {

// "promo": the promotion panel on its own, as the menu will hold it: six pictures of the maker's
// other games downloaded from the promotion server (tools/promo_server), a reload button, the
// two channel rewards, the rate-this-game button, the wallet and the menu's advert banner.
void buildPromoScene(platform::Scene& scene);

}  // namespace content
