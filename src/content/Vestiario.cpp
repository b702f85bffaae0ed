/*
 * Builds the three screens where the rider's helmet, backpack and skin are chosen. The helmet and
 * backpack screens follow one pattern: a showroom, a single figure carrying all the variants, a
 * keeper object holding the shell components, and podiumMenu() to bind the buttons to the screen's
 * component. The skin shop instead stands one rider per skin in a row and works out where the
 * camera sees each, so that the panels line up with them. The figure must exist before the
 * component lists are filled, since their entries point at its parts. Button callbacks hold Ref
 * handles and test them before use.
 */
#include "content/Vestiario.hpp"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdManager.hpp"
#include "content/CarouselLabel.hpp"
#include "content/Catalog.hpp"
#include "content/RiderFigure.hpp"
#include "content/ShellUi.hpp"
#include "content/Showroom.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/core/Quat.hpp"
#include "platform/i18n/CurrencyFormat.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "shell/BackKeyPanel.hpp"
#include "shell/CarregarCapacetes.hpp"
#include "shell/CarregarMochilas.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/SelectCapacetes.hpp"
#include "shell/SelectMochilas.hpp"
#include "shell/PersistentState.hpp"
#include "shell/SelectSkin.hpp"

namespace content {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;

namespace {

const Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// Puts the wallet component on keeper and hands it the text it writes to. Give the same banner
// value as to titleAndBack(), since both take their height from topBarY().
DinheiroCarteira& walletPanel(shellui::Ui& ui, GameObject& keeper, bool banner = false) {
  auto& wallet = keeper.addComponent<DinheiroCarteira>();
  GameObject& money = ui.panel("Carteira", *ui.canvas, kTopRight, {-320, ui.topBarY(banner)}, {560, 120});
  wallet.dinheirotxt = &ui.readout(money, 64);
  return wallet;
}

// The title at the top left and VOLTAR under it.
void titleAndBack(shellui::Ui& ui, const char* text, bool banner = false) {
  const float y = ui.topBarY(banner);
  ui.label(ui.panel("Titulo", *ui.canvas, kTopLeft, {290, y}, {500, 120}), text, 66).color = shellui::kAccent;
  // y counts upward from the top edge, so -y is the distance down to the title panel. 60 is half
  // that panel's height of 120 and 20 is a gap: y = -80 gives 160.
  ui.backButton(-y + 60 + 20);
}

// The name of the shown item, under the podium.
void itemName(shellui::Ui& ui, GameObject& keeper, std::function<int()> index, std::vector<std::string> names) {
  auto& label = keeper.addComponent<CarouselLabel>();
  // The index comes as a function rather than a number, so that the label can follow the selection
  // as it changes.
  label.index = std::move(index);
  label.names = std::move(names);
  label.text = &ui.readout(ui.panel("Nome", *ui.canvas, {0.5f, 0}, {0, 330}, {700, 120}), 60);
}

// Both callbacks share the type F, so two different lambdas cannot be passed directly. Each
// button's centre lies half its width plus 50 from the screen edge: a side of 180 puts it at 140.
template <class F>
void arrows(shellui::Ui& ui, F left, F right) {
  const float a = ui.target(180);
  ui.button("Esquerda", *ui.canvas, {0, 0.5f}, {a * 0.5f + 50, 60}, {a, a}, "◀", left);
  ui.button("Direita", *ui.canvas, {1, 0.5f}, {-(a * 0.5f + 50), 60}, {a, a}, "▶", right);
}

FigureParts podiumRider(platform::Scene& scene, Showroom& room, float yaw) {
  // The turn is given to the stage, and the figure is built beneath it and so turns with it.
  room.stage->transform().setLocalRotation(platform::Quat::euler(0, yaw, 0));
  return buildRiderFigure(scene, *room.stage, standingPose(), wornSkin(PersistentState(scene.world())));
}

std::vector<std::string> namesOf(const auto& items) {
  std::vector<std::string> v;
  for (const auto& i : items) v.push_back(i.name);
  return v;
}

}  // namespace

namespace {

// What a podium carousel screen binds its buttons to.
template <class S>
struct PodiumOps {
  // Member pointers let one podiumMenu() serve screen classes whose methods are named differently:
  // LeftArrowVoltar of SelectCapacetes and LeftArrowButton of SelectMochilas both fill left.
  int S::*index;
  void (S::*left)();
  void (S::*right)();
  void (S::*choose)();
};

// The podium screen's menu: title, VOLTAR, wallet, the shown item's name, the arrows, choose and play.
// Returns the choose button.
template <class S>
GameObject& podiumMenu(shellui::Ui& ui, GameObject& keeper, S& screen, const char* text, PodiumOps<S> ops,
                       std::vector<std::string> names) {
  titleAndBack(ui, text);
  walletPanel(ui, keeper);
  // The callbacks copy this handle instead of a plain reference, so a press after the screen
  // component is gone does nothing.
  const Ref<S> s(&screen);
  // -1 stands for no item once the component is gone.
  itemName(ui, keeper, [s, i = ops.index] { return s ? (*s).*i : -1; }, std::move(names));
  // Wrapped in std::function because arrows() needs one common type for both.
  arrows(ui, std::function<void()>([s, f = ops.left] { if (s) ((*s).*f)(); }),
         std::function<void()>([s, f = ops.right] { if (s) ((*s).*f)(); }));
  // PlayGame is called by name, so a class used as S must have a method so named; it is not part
  // of PodiumOps.
  ui.button("Jogar", *ui.canvas, kBottomRight, {-330, 150}, {560, 140}, "JOGAR", [s] { if (s) s->PlayGame(); },
            {0.1f, 0.5f, 0.2f, 0.95f});
  return ui.button("Escolher", *ui.canvas, kBottomLeft, {330, 150}, {560, 140}, "ESCOLHER",
                   [s, f = ops.choose] { if (s) ((*s).*f)(); })
      .gameObject();
}

}  // namespace

void buildCapacetes(platform::Scene& scene) {
  Showroom room = buildShowroom(scene, {0.9f, 1.75f, 3.0f}, {0, 1.25f, 0}, false, 0.9f);
  FigureParts rider = podiumRider(scene, room, 25);
  GameObject& keeper = scene.createObject("Capacetes");
  // The backpack stays as stored; the helmets are the carousel.
  auto& packs = keeper.addComponent<CarregarMochilas>();
  // The worn backpack's component gets the figure's own parts in the figure's order, so a position
  // in this list is the same as in rider.backpacks.
  for (GameObject* p : rider.backpacks) packs.Mochilas.push_back(p);
  auto& screen = keeper.addComponent<SelectCapacetes>();
  for (GameObject* h : rider.helmets) screen.Capacetes.push_back(h);
  shellui::Ui ui(scene);
  podiumMenu(ui, keeper, screen, "CAPACETES",
             PodiumOps<SelectCapacetes>{&SelectCapacetes::selectedCapacetesIndex, &SelectCapacetes::LeftArrowVoltar,
                                        &SelectCapacetes::RightArrowProximo, &SelectCapacetes::SelectIdCapacetes},
             namesOf(cosmetics().helmets));
}

void buildMochilas(platform::Scene& scene) {
  // The camera stands at z = -3, across the stage from the helmet screen's z = 3.
  Showroom room = buildShowroom(scene, {1.2f, 1.7f, -3.0f}, {0, 1.1f, 0}, false, 0.9f);
  // Turned to show his back to the camera, a little to the side.
  FigureParts rider = podiumRider(scene, room, -30);
  GameObject& keeper = scene.createObject("Mochilas");
  // The roles are swapped from buildCapacetes(): here the helmets keep their stored choice and the
  // backpacks are the carousel.
  auto& helmets = keeper.addComponent<CarregarCapacetes>();
  for (GameObject* h : rider.helmets) helmets.Capacetes.push_back(h);
  auto& screen = keeper.addComponent<SelectMochilas>();
  for (GameObject* p : rider.backpacks) screen.Mochilas.push_back(p);
  shellui::Ui ui(scene);
  // The choose button is kept by the screen because the reward button below shares its place.
  screen.buttonSelect = &podiumMenu(ui, keeper, screen, "MOCHILAS",
                                    PodiumOps<SelectMochilas>{&SelectMochilas::selectedMochilasIndex,
                                                              &SelectMochilas::LeftArrowButton,
                                                              &SelectMochilas::RightArrowButton,
                                                              &SelectMochilas::SelectIdMochilas},
                                    namesOf(cosmetics().backpacks));
  // Backpacks 1 and 2 are offered for an advert (the advert manager's reward), in the choose
  // button's place.
  screen.buttonReward = &ui.button("Liberar", *ui.canvas, kBottomLeft, {330, 150}, {560, 140}, "LIBERAR COM ANÚNCIO", [] {},
                                   {0.55f, 0.3f, 0.05f, 0.95f}, 40)
                             .gameObject();
}

void buildSkins(platform::Scene& scene) {
  const Cosmetics& wear = cosmetics();
  const int n = static_cast<int>(wear.skins.size());
  constexpr float kSpacing = 1.0f;         // m between riders
  constexpr float kCameraDistance = 4.6f;  // m
  // Used only for the column arithmetic below and not passed to buildShowroom(). It has to equal
  // the vertical angle of the showroom's camera, or the panels drift away from their riders.
  constexpr float kFov = 40.0f;            // degrees, vertical
  Showroom room = buildShowroom(scene, {0, 1.5f, kCameraDistance}, {0, 0.95f, 0}, false, 2.3f);
  GameObject& keeper = scene.createObject("Skins");
  auto& shop = keeper.addComponent<SelectSkin>();
  auto& sound = keeper.addComponent<platform::AudioSource>();
  sound.setClip(platform::AudioSynth::sineTone(880.0f, 0.25f, 0.4f));
  sound.setSpatialBlend(0.0f);
  shop.comprei = &sound;

  shellui::Ui ui(scene);
  // This screen shows the advert banner (its manager offers money for an advert).
  titleAndBack(ui, "SKINS", true);
  walletPanel(ui, keeper, true);
  // Each rider's column on the screen: where the camera sees him across the width.
  const Vec2 screen = platform::Canvas::screenSize(scene.world());
  // Falls back to 16:9 when the screen has no height, which avoids dividing by zero.
  const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
  // Half the width, in metres, that the camera sees at the riders' distance. 0.017453292 turns
  // degrees into radians; 4.6 * tan(20°) is about 1.67, and at 16:9 that gives about 2.98.
  const float halfWidth = kCameraDistance * std::tan(kFov * 0.5f * 0.017453292f) * aspect;
  platform::CurrencyFormat brl("pt-BR");
  for (int i = 0; i < n; ++i) {
    const RiderSkin& skin = wear.skins[static_cast<size_t>(i)];
    // Left to right on the screen; the camera looks along -Z, so screen-right is world -X.
    const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * kSpacing;
    GameObject& spot = scene.createObject(fmt::format("Piloto {}", i), room.stage);
    // The row is centred on the stage: three skins have x = -1, 0 and 1 and stand at local 1, 0
    // and -1.
    spot.transform().setLocalPosition({-x, 0, 0});
    FigureParts rider = buildRiderFigure(scene, spot, standingPose(), skin);
    // Helmet 0 on each, no backpack: the skin is what is for sale.
    for (size_t h = 0; h < rider.helmets.size(); ++h) rider.helmets[h]->setActive(h == 0);
    for (GameObject* p : rider.backpacks) p->setActive(false);

    // Turns metres into a fraction of the screen's width: x = 0 gives 0.5, and x = 1 with a half
    // width of 2.98 gives about 0.67. It uses x, not the negated position, because it runs left to
    // right on the screen.
    const float ax = 0.5f + x / (2.0f * halfWidth);
    GameObject& owned = ui.panel(fmt::format("Adquirida {}", i), *ui.canvas, {ax, 0}, {0, 150}, {310, 120});
    // The name, and a check mark beside it.
    ui.label(ui.element("Nome", owned, {0.5f, 0.5f}, {-20, 0}, {270, 110}), skin.name, 42).wordWrap = false;
    ui.readout(ui.element("Marca", owned, {1, 0.5f}, {-26, 0}, {44, 110}), 42).text = "✓";
    // The lock shares the owned panel's column and, with both centred on their positions, spans
    // heights 65 to 395 over the owned panel's 90 to 210.
    GameObject& lock = ui.panel(fmt::format("Cadeado {}", i), *ui.canvas, {ax, 0}, {0, 230}, {310, 330},
                                {0.08f, 0.08f, 0.1f, 0.88f});
    ui.label(ui.element("Nome", lock, {0.5f, 1}, {0, -50}, {330, 80}), skin.name, 46);
    ui.label(ui.element("Preco", lock, {0.5f, 1}, {0, -130}, {330, 80}), brl.format(skin.price), 50,
             platform::TextAlign::MiddleCenter, shellui::kAccent);
    // i is captured by value, so each button keeps the number of its own skin.
    ui.button("Comprar", lock, {0.5f, 0}, {0, 80}, {280, 120}, "COMPRAR",
              [s = Ref<SelectSkin>(&shop), i] { if (s) s->saveSkin(i); }, {0.1f, 0.5f, 0.2f, 0.95f}, 44);
    // Both lists grow together, so entry i is the lock and the price of the skin that saveSkin(i)
    // is called with.
    shop.skins.push_back(&lock);
    shop.custodointem.push_back(static_cast<float>(skin.price));
  }

  // Short of money: the offer of the money-reward advert.
  GameObject& offer = ui.panel("Oferta anuncio", *ui.canvas, {0.5f, 0.5f}, {0, 120}, {1100, 480}, {0.05f, 0.06f, 0.08f, 0.95f});
  ui.label(ui.element("Titulo", offer, {0.5f, 1}, {0, -70}, {1000, 90}), "Dinheiro insuficiente", 60).color = shellui::kAccent;
  // The amount is fixed text and does not follow a change in the reward.
  ui.label(ui.element("Texto", offer, {0.5f, 1}, {0, -180}, {1000, 100}), "Assista a um anúncio e ganhe R$ 100,00", 46);
  // The money-reward advert is the advert manager's (its reward calls the wallet's Dinheiro(100)).
  const Ref<AdManager> ads(&scene.createObject("AdManager").addComponent<AdManager>());
  ui.button("Assistir", offer, {0.5f, 0}, {-250, 90}, {440, 120}, "ASSISTIR", [ads] { if (ads) ads->WatchAd2(); },
            {0.55f, 0.3f, 0.05f, 0.95f});
  ui.button("Fechar", offer, {0.5f, 0}, {250, 90}, {440, 120}, "FECHAR",
            [o = Ref<GameObject>(&offer)] { if (o) o->setActive(false); });
  offer.addComponent<BackKeyPanel>();
  // Hidden once its contents are in place; the shop reaches it through buttoAds.
  offer.setActive(false);
  shop.buttoAds = &offer;
}

}  // namespace content
