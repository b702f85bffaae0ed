#pragma once

class RecommendedGames;

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace content {

// "promo": the promotion panel alone in a scene of its own, for the benchmark and for looking at
// it: six pictures of the maker's other games downloaded from the promotion server
// (tools/promo_server), a reload button, the two channel rewards, the rate-this-game button, the
// wallet and an advert banner. Players meet the same panel inside the menu (MAIS JOGOS).
void buildPromoScene(platform::Scene& scene);

// The promotion panel itself, filling `parent` (an element of a canvas laid out for 1280 x 720):
// background, wallet, title, the six picture slots, the loading line and the bottom row of
// buttons. The store and web pages open through the scene's MenuTools; the rewards pay into the
// wallet. The menu holds it under a panel of its own.
RecommendedGames& buildPromoPanel(platform::Scene& scene, platform::GameObject& parent);

}  // namespace content
