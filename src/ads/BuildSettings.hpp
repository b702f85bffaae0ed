#pragma once
#include <array>

// Settings of the build: advert unit identifiers and every web address the game opens or
// downloads. Change them here, and only here, for a store release. This build ships with test
// units (the offline advert provider serves them) and with the promotion panel on the local
// promotion server (tools/promo_server, http://127.0.0.1:8765): with the server running the
// panel fills, without it the panel stays empty.
namespace build_settings {

// Advert units: one banner, one interstitial, one shared by every rewarded advert.
inline constexpr const char* kBannerUnit = "empina-teste/banner-topo";
inline constexpr const char* kInterstitialUnit = "empina-teste/intersticial";
inline constexpr const char* kRewardedUnit = "empina-teste/premiado";

// The promotion panel: the link list (one link per picture, see RecommendedGames) and the
// pictures of the six slots.
inline constexpr const char* kPromoHost = "http://127.0.0.1:8765";
inline constexpr const char* kPromoLinkList = "http://127.0.0.1:8765/links.txt";
inline constexpr std::array<const char*, 6> kPromoPictures = {
    "http://127.0.0.1:8765/jogo0.png", "http://127.0.0.1:8765/jogo1.png", "http://127.0.0.1:8765/jogo2.png",
    "http://127.0.0.1:8765/jogo3.png", "http://127.0.0.1:8765/jogo4.png", "http://127.0.0.1:8765/jogo5.png"};

// The maker's channels and the app store's web host (store pages off Android).
inline constexpr const char* kVideoChannel = "https://www.youtube.com/@empinajogos";
inline constexpr const char* kPhotoChannel = "https://www.instagram.com/empinajogos";
inline constexpr const char* kStoreWebHost = "play.google.com";
// The privacy-policy page the consent question links to.
inline constexpr const char* kPrivacyPolicy = "https://www.empinajogos.com.br/privacidade";
// This game's own package identifier (the rate-the-app button).
inline constexpr const char* kPackageId = "com.empina.grau";

}  // namespace build_settings
