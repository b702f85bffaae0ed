/*
 * Lays out the loading screen: title, progress bar, status line and a hidden consent popup. The
 * Loading component drives it, so it is handed the popup, the bar's rectangle and the status text,
 * and the popup's buttons call back into it. The backdrop is left to ShowAfterFirstFrame as a
 * function to run, not built along with the interface.
 */
#include "content/ShellScenes.hpp"
#include "content/MenuUi.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/Loading.hpp"
#include "shell/ShowAfterFirstFrame.hpp"

namespace content {

using platform::GameObject;
using platform::Ref;
using platform::TextAlign;
using platform::Vec2;

void buildLoadingScene(platform::Scene& scene) {
  ensureGameSettings(scene);
  scene.createObject("CenarioDepois").addComponent<ShowAfterFirstFrame>().make = [](platform::Scene& s) {
    buildMenuBackdrop(s);
  };
  GameObject& root = menuui::canvas(scene, "Canvas", false);
  // The backdrop shows through this translucent cover, which doesn't catch touches.
  menuui::panel(menuui::fill(scene, root, "Fundo"), {0.05f, 0.07f, 0.1f, 0.85f}, 0).raycastTarget = false;

  GameObject& title = menuui::element(scene, root, "Titulo", {0.5f, 0.5f}, {0, 160}, {1400, 220});
  menuui::plainLabel(scene, title, "EMPINA", 180).color = menuui::kAccent;
  GameObject& tagline = menuui::element(scene, root, "Subtitulo", {0.5f, 0.5f}, {0, 10}, {1400, 80});
  menuui::caption(scene, tagline, "Empine, salte e faça manobras", 48);

  // Progress bar: a track, and a fill whose right edge follows the load.
  GameObject& bar = menuui::element(scene, root, "Barra", {0.5f, 0.5f}, {0, -200}, {1100, 44});
  menuui::panel(bar, {0.2f, 0.23f, 0.3f, 1}, 22);
  GameObject& fillObj = menuui::fill(scene, bar, "Progresso", 4);
  auto& fillRect = *fillObj.getComponent<platform::RectTransform>();
  // The bar starts empty: the fill's right edge is tied to this anchor, a fraction of the track's
  // width. At 0.5 it would lie around the middle of the 1100 units.
  fillRect.anchorMax.x = 0;
  menuui::panel(fillObj, menuui::kAccent, 18);
  GameObject& status = menuui::element(scene, root, "Status", {0.5f, 0.5f}, {0, -270}, {1100, 70});
  // Kept as a reference because Loading receives this text below.
  platform::Text& statusText = menuui::plainLabel(scene, status, platform::tr("Carregando..."), 40);

  // The consent popup, hidden until the loading screen asks.
  GameObject& popup = menuui::fill(scene, root, "GDPR_Popup");
  menuui::panel(popup, menuui::kDim, 0);
  GameObject& box = menuui::element(scene, popup, "Caixa", {0.5f, 0.5f}, {0, 0}, {1300, 760});
  menuui::panel(box);
  GameObject& head = menuui::element(scene, box, "Titulo", {0.5f, 1}, {0, -90}, {1200, 100});
  menuui::caption(scene, head, "Sua privacidade", 64, TextAlign::MiddleCenter, menuui::kAccent);
  GameObject& body = menuui::element(scene, box, "Texto", {0.5f, 0.5f}, {0, 70}, {1160, 330});
  menuui::caption(scene, body,
                 "Usamos anúncios para manter o jogo gratuito. Você aceita anúncios personalizados? "
                 "Você pode mudar de ideia nas configurações.",
                 40)
      .wordWrap = true;

  auto& loading = scene.createObject("Loading").addComponent<Loading>();
  loading.GDPR_Popup = &popup;
  loading.barraProgresso = &fillRect;
  loading.textoProgresso = &statusText;
  // The button callbacks stay alive after this function, so they hold a Ref and do nothing once
  // Loading is gone.
  Ref<Loading> ref(&loading);
  // Accept and decline mirror each other about the box's centre: 520 wide at 300 and -300, they
  // leave 80 units between them.
  GameObject& accept = menuui::element(scene, box, "Aceitar", {0.5f, 0}, {300, 230}, {520, menuui::kButtonHeight});
  menuui::action(scene, accept, "Aceitar", [ref] { if (ref) ref->OnUserClickAccept(); }, menuui::kAccent);
  GameObject& decline = menuui::element(scene, box, "Recusar", {0.5f, 0}, {-300, 230}, {520, menuui::kButtonHeight});
  menuui::action(scene, decline, "Recusar", [ref] { if (ref) ref->OnUserClickCancel(); });
  GameObject& policy = menuui::element(scene, box, "Politica", {0.5f, 0}, {0, 80}, {760, 110});
  menuui::action(scene, policy, "Política de privacidade", [ref] { if (ref) ref->OnUserClickPrivacyPolicy(); },
                  {0.16f, 0.19f, 0.26f, 1}, 36);
  // Hidden only once it is complete; Loading keeps its pointer to show it later.
  popup.setActive(false);
}

}  // namespace content
