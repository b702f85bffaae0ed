/*
 * Builds the panel that promotes other games, and a scene that hosts it alone. buildPromoScene
 * supplies what the panel does not create itself, a camera, a canvas and a MenuTools, then hands
 * over to buildPromoPanel. The panel lays out the picture slots, registers them with
 * RecommendedGames and wires the buttons. Presses reach RecommendedGames and outrojogos through
 * Ref handles tested on use, while web and store pages go through the MenuTools that the scene
 * holds at that moment.
 */
#include "content/PromoScene.hpp"

#include <string>

#include "ads/AdManager.hpp"
#include "ads/BuildSettings.hpp"
#include "ads/RecommendedGames.hpp"
#include "ads/outrojogos.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiElement.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/MenuTools.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;

namespace {

// Canvas units: the layout is made for 1280 x 720.
constexpr float kSlotW = 330, kSlotH = 186, kSlotGap = 28;

platform::Text& text(platform::Scene& scene, GameObject& parent, const std::string& s, float size,
                     platform::TextAlign align = platform::TextAlign::MiddleCenter) {
  platform::Text& t = platform::uiLabel(scene, parent, s, size, align, 4);
  t.color = {1, 1, 1, 0.95f};
  t.wordWrap = false;
  return t;
}

// Turns `g` itself into the button, with the label as its child, and returns the Button so that
// the caller can chain its onClick listener.
platform::Button& button(platform::Scene& scene, GameObject& g, const std::string& label, const Color& color) {
  auto& img = g.addComponent<platform::Image>();
  img.color = color;
  img.cornerRadius = 14;
  auto& b = g.addComponent<platform::Button>();
  text(scene, g, label, 22);
  return b;
}

}  // namespace

void buildPromoScene(platform::Scene& scene) {
  GameObject& cam = scene.createObject("Camera");
  auto& camera = cam.addComponent<platform::Camera>();
  camera.drawSky = false;
  camera.backgroundColor = Color(0.08f, 0.09f, 0.13f);

  GameObject& root = scene.createObject("Canvas");
  root.addComponent<platform::Canvas>();
  // The panel's page-opening buttons search the scene for this component; without it they open
  // nothing.
  scene.createObject("MenuTools").addComponent<MenuTools>();
  scene.createObject("AdManager").addComponent<AdManager>();

  GameObject& panel = scene.createObject("Painel de jogos", &root);
  panel.addComponent<platform::RectTransform>().stretch();
  buildPromoPanel(scene, panel);
}

RecommendedGames& buildPromoPanel(platform::Scene& scene, GameObject& parent) {
  GameObject& bg = scene.createObject("Fundo", &parent);
  bg.addComponent<platform::RectTransform>().stretch();
  auto& bgImage = bg.addComponent<platform::Image>();
  bgImage.color = Color(0.10f, 0.11f, 0.17f);
  // The backdrop takes no raycasts, so it cannot catch presses meant for the buttons.
  bgImage.raycastTarget = false;

  // The wallet, top right: the channel rewards pay into it.
  GameObject& walletObject = platform::uiElement(scene, parent, "Dinheiro", {1, 1}, {-150, -36}, {260, 44});
  auto& wallet = walletObject.addComponent<DinheiroCarteira>();
  wallet.dinheirotxt = &text(scene, walletObject, "", 26, platform::TextAlign::MiddleRight);

  GameObject& title = platform::uiElement(scene, parent, "Título", {0.5f, 1}, {0, -105}, {900, 56});
  text(scene, title, platform::N_("Mais jogos"), 40);

  // Sized for three columns and two rows: 3 * 330 + 2 * 28 = 1046 by 2 * 186 + 28 = 400.
  GameObject& panelObject = platform::uiElement(scene, parent, "Promoção", {0.5f, 0.5f}, {0, 10},
                                    {3 * kSlotW + 2 * kSlotGap, 2 * kSlotH + kSlotGap});
  auto& promo = panelObject.addComponent<RecommendedGames>();
  promo.gameLinks = build_settings::kPromoLinkList;
  const Ref<RecommendedGames> promoRef(&promo);
  for (int i = 0; i < int(build_settings::kPromoPictures.size()); ++i) {
    const int col = i % 3, row = i / 3;
    // Slots run left to right, then down, around the panel's centre. Slot 5 has col 2 and row 1,
    // which gives (358, -107). A seventh picture would land in row 2 at y = -321, outside the
    // panel's 400 units of height.
    const Vec2 centre{(col - 1) * (kSlotW + kSlotGap), (0.5f - row) * (kSlotH + kSlotGap)};
    // The slot's frame stays; its picture shows once downloaded.
    GameObject& frame = platform::uiElement(scene, panelObject, "Vaga " + std::to_string(i), {0.5f, 0.5f}, centre, {kSlotW, kSlotH});
    auto& frameImage = frame.addComponent<platform::Image>();
    frameImage.color = Color(1, 1, 1, 0.06f);
    frameImage.cornerRadius = 12;
    frameImage.raycastTarget = false;
    GameObject& picture = scene.createObject("Jogo " + std::to_string(i), &frame);
    picture.addComponent<platform::RectTransform>().stretch(6);
    auto& image = picture.addComponent<platform::Image>();
    // The index is captured by value, so each button keeps its own slot number after the loop
    // ends.
    picture.addComponent<platform::Button>().onClick.addListener([promoRef, i] {
      if (RecommendedGames* p = promoRef.get()) p->LoadAd(i);
    });
    picture.setActive(false);
    // Both lists grow once per pass, so entry i of each belongs to slot i, the same number the
    // button passes to LoadAd. Keep the two pushes together.
    promo.targetSprite.push_back(&image);
    promo.ImagesURL.push_back(build_settings::kPromoPictures[size_t(i)]);
  }
  GameObject& loading = platform::uiElement(scene, parent, "Carregando", {0.5f, 0.5f}, {0, -(kSlotH + 36)}, {400, 40});
  text(scene, loading, platform::N_("Carregando jogos…"), 24);
  promo.Loading = &loading;

  // Bottom row: reload, the two channel rewards (each also opens its channel), rate this game.
  // The scene's menu tools open the pages, found when a button is pressed.
  auto menu = [promoRef]() -> MenuTools* {
    // Gives null when the panel is gone or its scene has no MenuTools, so each caller tests the
    // result.
    return promoRef ? promoRef->scene().findObjectOfType<MenuTools>() : nullptr;
  };
  auto& channels = panelObject.addComponent<outrojogos>();
  const Ref<outrojogos> channelsRef(&channels);
  // 100 units tall: 9.5 mm on the reference phone once the menu shows the panel at 1080 units.
  const float y = 60, w = 250, h = 100;
  // The four buttons are 250 wide and 20 apart, so their x positions step by 270: -405, -135, 135
  // and 405.
  GameObject& reload = platform::uiElement(scene, parent, "Recarregar", {0.5f, 0}, {-1.5f * (w + 20), y}, {w, h});
  button(scene, reload, "Recarregar", Color(0.25f, 0.45f, 0.75f)).onClick.addListener([promoRef] {
    if (RecommendedGames* p = promoRef.get()) p->Reload();
  });
  GameObject& photo = platform::uiElement(scene, parent, "Instagram", {0.5f, 0}, {-0.5f * (w + 20), y}, {w, h});
  button(scene, photo, "Instagram +100", Color(0.75f, 0.3f, 0.55f)).onClick.addListener([channelsRef, menu] {
    // The reward call and the page are tested separately: with no MenuTools in the scene,
    // istagam() still runs and only the page stays closed.
    if (outrojogos* c = channelsRef.get()) c->istagam();
    if (MenuTools* m = menu()) m->OpenURL(build_settings::kPhotoChannel);
  });
  GameObject& video = platform::uiElement(scene, parent, "YouTube", {0.5f, 0}, {0.5f * (w + 20), y}, {w, h});
  button(scene, video, "YouTube +100", Color(0.8f, 0.2f, 0.2f)).onClick.addListener([channelsRef, menu] {
    if (outrojogos* c = channelsRef.get()) c->youtube();
    if (MenuTools* m = menu()) m->OpenURL(build_settings::kVideoChannel);
  });
  // outrojogos receives the two button objects here because they exist only from this point on.
  channels.istaa = &photo;
  channels.yt = &video;
  channels.link = build_settings::kVideoChannel;
  GameObject& rate = platform::uiElement(scene, parent, "Avaliar", {0.5f, 0}, {1.5f * (w + 20), y}, {w, h});
  button(scene, rate, "Avaliar o Empina", Color(0.3f, 0.6f, 0.35f)).onClick.addListener([menu] {
    if (MenuTools* m = menu()) m->RateAPP(build_settings::kPackageId);
  });
  return promo;
}

}  // namespace content
