#include "content/Garagem.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "ads/AdManager.hpp"
#include "content/BikePrefab.hpp"
#include "content/Catalog.hpp"
#include "content/GarageInfo.hpp"
#include "content/ShellUi.hpp"
#include "content/Showroom.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Quat.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/SelectMoto.hpp"

namespace content {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;

namespace {
std::string character(const BikeTuning& t) {
  // The number of gears, then the mass in kilograms.
  return fmt::format(fmt::runtime(platform::tr("{} marchas · {:.0f} kg")), t.engine.numOfGears, t.chassis.mass);
}
}  // namespace

void buildGaragem(platform::Scene& scene) {
  Showroom room = buildShowroom(scene, {3.2f, 1.55f, 3.4f}, {0, 0.38f, 0}, true);
  const std::vector<GarageBike> list = loadGarage();

  GameObject& keeper = scene.createObject("Garagem");
  auto& wallet = keeper.addComponent<DinheiroCarteira>();
  auto& garage = keeper.addComponent<SelectMoto>();
  auto& info = keeper.addComponent<GarageInfo>();
  garage.dinheiroCarteira = &wallet;
  info.garage = &garage;
  // The first bike shows its side, turned a little toward the camera.
  room.stage->transform().setLocalRotation(platform::Quat::euler(0, -50, 0));
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject& slot = scene.createObject(fmt::format("Moto {}", i), room.stage);
    garage.bike.push_back(&slot);
    garage.IdUnlocked.push_back(list[i].locked);
    info.prices.push_back(list[i].price);
    std::optional<BikeTuning> t = loadBikeTuning(bikeTuningPath(list[i].file));
    if (!t) {
      // The slot stays so that the stored places still point at the same bikes.
      info.names.push_back("Moto indisponível");
      info.details.push_back("arquivo " + list[i].file + " com erros");
      continue;
    }
    buildBikeModel(scene, *t, &slot);
    info.names.push_back(t->name);
    info.details.push_back(character(*t));
  }

  shellui::Ui ui(scene);
  GameObject& c = *ui.canvas;
  const Vec2 topLeft{0, 1}, topRight{1, 1}, bottomLeft{0, 0}, bottomRight{1, 0};
  // The title and the wallet keep 40 units from the screen's sides and 20 from the advert
  // banner: where the banner is half the screen wide (a dense 16:9 phone) they narrow to the
  // room beside it, and only where even that would not hold their texts move down under it.
  constexpr float kSide = 40.0f, kClear = 20.0f, kFewest = 420.0f;
  const float besideBanner = ui.bannerLeft() - kSide - kClear;
  const bool beside = besideBanner >= kFewest;
  const float barY = beside ? -90.0f : ui.topBarY(true);
  const float titleWidth = beside ? std::min(500.0f, besideBanner) : 500.0f;
  const float walletWidth = beside ? std::min(560.0f, besideBanner) : 560.0f;
  ui.label(ui.panel("Titulo", c, topLeft, {kSide + titleWidth * 0.5f, barY}, {titleWidth, 120}), "GARAGEM", 72).color =
      shellui::kAccent;
  ui.backButton(-barY + 60 + 20);
  GameObject& money = ui.panel("Carteira", c, topRight, {-(kSide + walletWidth * 0.5f), barY}, {walletWidth, 120});
  wallet.dinheirotxt = &ui.readout(money, 64);
  // A fortune wider than a narrowed wallet is drawn smaller rather than over its edge.
  wallet.dinheirotxt->wordWrap = false;
  wallet.dinheirotxt->shrinkToFit = true;
  // Under the wallet, tall enough for the trade button once it has grown to a fingertip's size.
  const float diamondsHeight = std::max(110.0f, std::max(100.0f, ui.target(0)) + 10.0f);
  GameObject& diamonds =
      ui.panel("Diamantes", c, topRight, {-320, barY - (70 + diamondsHeight * 0.5f)}, {560, diamondsHeight});
  info.diamondsText = &ui.readout(ui.element("Saldo", diamonds, {0, 0.5f}, {150, 0}, {300, 110}), 46);
  // Ten diamonds for R$ 100,00 (one diamond is worth 10).
  ui.button("Trocar", diamonds, {1, 0.5f}, {-130, 0}, {240, 100}, "TROCAR 10",
            [w = Ref<DinheiroCarteira>(&wallet)] { if (w) w->trocadiamantes(10); }, {0.16f, 0.18f, 0.22f, 0.92f}, 36);

  const float arrow = ui.target(180);
  ui.button("Esquerda", c, {0, 0.5f}, {arrow * 0.5f + 50, 85}, {arrow, arrow}, "◀",
            [g = Ref<SelectMoto>(&garage)] { if (g) g->LeftArrowButton(); });
  ui.button("Direita", c, {1, 0.5f}, {-(arrow * 0.5f + 50), 85}, {arrow, arrow}, "▶",
            [g = Ref<SelectMoto>(&garage)] { if (g) g->RightArrowButton(); });

  GameObject& about = ui.panel("Moto", c, bottomLeft, {510, 170}, {900, 250});
  GameObject& nameBox = ui.element("Nome", about, {0.5f, 1}, {0, -75}, {880, 120});
  info.nameText = &ui.readout(nameBox, 66);
  GameObject& detailBox = ui.element("Detalhes", about, {0.5f, 0}, {0, 70}, {880, 100});
  info.detailText = &ui.readout(detailBox, 48, platform::TextAlign::MiddleCenter, {0.85f, 0.87f, 0.9f, 1});

  // The offer of a locked bike: its price, buy, or unlock by watching an advert. Its two buttons
  // stack at their grown height (a fingertip's size on a dense screen) and the panel grows up
  // to hold them; where it would then reach the right arrow, it moves in from the edge beside it.
  const float offerButton = std::max(110.0f, ui.target(0));
  const float offerHeight = 220.0f + 2.0f * offerButton;
  constexpr float kOfferBottom = 35.0f, kOfferWidth = 580.0f;
  const float arrowBottom = shellui::kReferenceHeight * 0.5f - 85.0f + arrow * 0.5f;
  const bool clearOfArrow = shellui::kReferenceHeight - kOfferBottom - offerHeight >= arrowBottom + 15.0f;
  const float offerRight = clearOfArrow ? 40.0f : 50.0f + arrow + 20.0f;
  GameObject& offer = ui.panel("Oferta", c, bottomRight, {-(offerRight + kOfferWidth * 0.5f), kOfferBottom + offerHeight * 0.5f},
                               {kOfferWidth, offerHeight});
  garage.buttonReward = &offer;
  // The word beside its padlock, drawn smaller rather than broken where the font has grown.
  platform::Text& locked = ui.label(ui.element("Bloqueada", offer, {0.5f, 1}, {55, -55}, {440, 80}), "BLOQUEADA", 50);
  locked.wordWrap = false;
  locked.shrinkToFit = true;
  // A padlock beside the word: the shackle is a ring (a rounded bar with the panel's colour
  // inside), the body a rounded block over its lower half.
  GameObject& padlock = ui.element("Cadeado", offer, {0, 1}, {80, -55}, {70, 80});
  auto icon = [&](const char* name, platform::Vec2 at, platform::Vec2 size, platform::Color color, float radius) {
    auto& img = ui.element(name, padlock, {0.5f, 0.5f}, at, size).addComponent<platform::Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.raycastTarget = false;
  };
  icon("Arco", {0, 14}, {44, 52}, shellui::kAccent, 22);
  icon("Vao", {0, 14}, {24, 36}, shellui::kPanel, 12);
  icon("Corpo", {0, -16}, {62, 44}, shellui::kAccent, 8);
  info.priceText = &ui.readout(ui.element("Preco", offer, {0.5f, 1}, {0, -135}, {560, 80}), 64,
                             platform::TextAlign::MiddleCenter, shellui::kAccent);
  ui.button("Comprar", offer, {0.5f, 0}, {0, 30 + offerButton * 1.5f}, {540, offerButton}, "COMPRAR",
            [i = Ref<GarageInfo>(&info)] { if (i) i->Comprar(); }, {0.1f, 0.5f, 0.2f, 0.95f});
  // Unlocking for an advert is the advert manager's (its reward calls UnlockedMoto).
  const Ref<AdManager> ads(&scene.createObject("AdManager").addComponent<AdManager>());
  ui.button("Anuncio", offer, {0.5f, 0}, {0, 15 + offerButton * 0.5f}, {540, offerButton}, "LIBERAR COM ANÚNCIO",
            [ads] { if (ads) ads->WatchAd(); }, {0.55f, 0.3f, 0.05f, 0.95f}, 40);

  GameObject& ready = ui.element("Escolha", c, bottomRight, {-330, 230}, {580, 320});
  info.unlockedButtons = &ready;
  ui.button("Pilotar", ready, {0.5f, 0}, {0, 70}, {560, 140}, "PILOTAR",
            [g = Ref<SelectMoto>(&garage)] {
              if (!g) return;
              g->SelectMotoButton();
              g->PlayGame();
            },
            {0.1f, 0.5f, 0.2f, 0.95f});
  ui.button("Escolher", ready, {0.5f, 1}, {0, -70}, {560, 140}, "ESCOLHER",
            [g = Ref<SelectMoto>(&garage)] { if (g) g->SelectMotoButton(); });
  if (list.empty()) platform::log::error("The garage has no bikes to show");
}

}  // namespace content
