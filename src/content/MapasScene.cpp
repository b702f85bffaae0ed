/*
 * Builds the map selection: two cards stacked in one place, arrows to go through them, a back
 * button and a cover shown at the start. SelectMAPAS holds the cards and receives the arrow
 * presses. Each card's JOGAR first records the choice there, then starts its map: the city through
 * SelectMAPAS itself, the track through a TrocarCena of its own. The cover and the group of cards
 * go to teladedelay.
 */
#include <string>

#include "content/ShellScenes.hpp"
#include "content/MenuUi.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/scene/Scene.hpp"
#include "shell/SelectMAPAS.hpp"
#include "shell/TrocarCena.hpp"
#include "shell/VoltarCena.hpp"
#include "shell/teladedelay.hpp"

namespace content {

using platform::GameObject;
using platform::N_;
using platform::Ref;
using platform::TextAlign;

namespace {

// The name becomes the card's object name; title and description are source texts, marked with N_
// and shown through caption.
struct MapCard {
  const char* name;
  const char* title;
  const char* description;
  platform::Color picture;
};

}  // namespace

void buildMapasScene(platform::Scene& scene) {
  ensureGameSettings(scene);
  VoltarCena& backKey = addBackKey(scene, "Menu");
  // The VOLTAR button shares this component with the back key, so both leave by the same path.
  Ref<VoltarCena> backRef(&backKey);
  GameObject& root = menuui::canvas(scene, "Canvas");
  GameObject& head = menuui::element(scene, root, "Titulo", {0.5f, 1}, {0, -90}, {1200, 110});
  menuui::caption(scene, head, "ESCOLHA O MAPA", 72, TextAlign::MiddleCenter, menuui::kAccent);

  // The cards get a parent of their own so that teladedelay can handle them as one object, apart
  // from the title and arrows.
  GameObject& maps = menuui::fill(scene, root, "Mapas");
  auto& select = root.addComponent<SelectMAPAS>();
  Ref<SelectMAPAS> selectRef(&select);
  // The city rides build index 2; the track is reached by name.
  const MapCard cards[] = {
      {"CITY", N_("CIDADE"), N_("Ruas largas, rampas e praças para empinar no trânsito."), {0.32f, 0.45f, 0.62f, 1}},
      {"PISTA", N_("PISTA"), N_("Saltos, curvas inclinadas e ondulações numa pista de motocross."), {0.55f, 0.42f, 0.25f, 1}},
  };
  for (int i = 0; i < 2; ++i) {
    const MapCard& c = cards[i];
    GameObject& card = menuui::element(scene, maps, c.name, {0.5f, 0.5f}, {0, -20}, {1100, 700});
    menuui::panel(card);
    GameObject& picture = menuui::element(scene, card, "Imagem", {0.5f, 1}, {0, -200}, {1020, 340});
    menuui::panel(picture, c.picture, 16).raycastTarget = false;
    menuui::caption(scene, picture, c.title, 110);
    // Between the picture and JOGAR, which grows on a dense screen.
    GameObject& text = menuui::element(scene, card, "Descricao", {0.5f, 0.5f}, {0, -78}, {1000, 110});
    menuui::caption(scene, text, c.description, 40).wordWrap = true;
    const float playHeight = menuui::target(scene, menuui::kButtonHeight);
    // The lower edge stays 35 above the card's bottom and the button grows upward: a height of 130
    // puts the centre at 100.
    GameObject& play = menuui::element(scene, card, "Jogar", {0.5f, 0}, {0, 35 + playHeight * 0.5f}, {560, playHeight});
    if (i == 0) {
      menuui::action(scene, play, "JOGAR", [selectRef] {
        if (!selectRef) return;
        selectRef->SelectIdMAPAS();
        selectRef->PlayGame();
      }, menuui::kAccent, 56);
    } else {
      // The scene name is set before any press can use it. The two references are checked
      // separately, so the switch doesn't depend on the selection still existing.
      auto& switcher = play.addComponent<TrocarCena>();
      switcher.NomeDaCena = "CenaPISTA";
      Ref<TrocarCena> switchRef(&switcher);
      menuui::action(scene, play, "JOGAR", [selectRef, switchRef] {
        if (selectRef) selectRef->SelectIdMAPAS();
        if (switchRef) switchRef->SwitchScene();
      }, menuui::kAccent, 56);
    }
    // The order of cards here is the order in MAPAS: city at 0, track at 1.
    select.MAPAS.emplace_back(&card);
  }
  // Every button is a fingertip's size at least (9.5 mm) on the screen it is shown on.
  const float arrowWidth = menuui::target(scene, menuui::kButtonHeight);
  GameObject& left = menuui::element(scene, root, "Esquerda", {0, 0.5f}, {200, -20}, {arrowWidth, 220});
  menuui::action(scene, left, "◀", [selectRef] { if (selectRef) selectRef->LeftArrowVoltar(); }, menuui::kButton, 70);
  GameObject& right = menuui::element(scene, root, "Direita", {1, 0.5f}, {-200, -20}, {arrowWidth, 220});
  menuui::action(scene, right, "▶", [selectRef] { if (selectRef) selectRef->RightArrowProximo(); }, menuui::kButton, 70);
  const float backHeight = menuui::target(scene, 120);
  // Keeps the top edge 30 below the screen's top whatever the height; at 120 the centre is at -90.
  GameObject& back = menuui::element(scene, root, "Voltar", {0, 1}, {200, -(30 + backHeight * 0.5f)}, {300, backHeight});
  menuui::action(scene, back, "VOLTAR", [backRef] { if (backRef) backRef->Voltar(); }, menuui::kButton, 40);

  // A short cover while the screen settles.
  GameObject& overlay = menuui::fill(scene, root, "TelaDelay");
  // Created after the cards and buttons, so that it is drawn over them.
  menuui::panel(overlay, menuui::kBackdrop, 0);
  menuui::caption(scene, overlay, "Carregando mapas...", 56);
  auto& delay = root.addComponent<teladedelay>();
  delay.teladelay = &overlay;
  delay.mapasativa = &maps;
}

}  // namespace content
