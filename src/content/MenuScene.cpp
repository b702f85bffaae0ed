/*
 * Assembles the main menu over the shared backdrop: the play button, a row of optional screens,
 * the settings panel, the overlay of other games and the welcome popup. Buttons don't act
 * themselves but call small components, such as MenuTools for scene changes and UIManager for the
 * settings. Callbacks hold these by Ref and check it, since they outlive the build. The
 * full-screen panels are created after the menu's buttons, so that they lie on top when shown.
 */
#include <string>
#include <vector>

#include "content/ShellScenes.hpp"
#include "content/MenuUi.hpp"
#include "content/PromoScene.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "shell/BackKeyPanel.hpp"
#include "shell/DropDownSettings.hpp"
#include "shell/FecharJogo.hpp"
#include "shell/LocalizationDropdown.hpp"
#include "shell/MenuTools.hpp"
#include "shell/PopupManager.hpp"
#include "shell/UIManager.hpp"

namespace content {

using platform::GameObject;
using platform::N_;
using platform::Ref;
using platform::TextAlign;
using platform::Vec2;

namespace {

// Builds the settings rows and wires their dropdowns into DropDownSettings, which also gets the
// sun for the light's settings. The panel is handed to ui at the end; nothing here deactivates it,
// unlike the overlay of other games.
void buildSettingsPanel(platform::Scene& scene, GameObject& root, GameObject& sun, UIManager& ui) {
  GameObject& panel = menuui::fill(scene, root, "PainelConfiguracoes");
  menuui::panel(panel, menuui::kDim, 0);
  GameObject& box = menuui::element(scene, panel, "Caixa", {0.5f, 0.5f}, {0, 0}, {1500, 960});
  menuui::panel(box);
  GameObject& head = menuui::element(scene, box, "Titulo", {0.5f, 1}, {0, -70}, {1200, 90});
  menuui::caption(scene, head, "Configurações", 60, TextAlign::MiddleCenter, menuui::kAccent);

  // Makes one row, with its caption on the left, and returns the empty element for the control.
  // From the box's left edge the caption spans 70 to 590 and the control 640 to 1280, so they
  // don't touch. The y counts down from the top, 140 per row.
  auto row = [&](const char* name, const char* caption, float y) -> GameObject& {
    GameObject& l = menuui::element(scene, box, std::string(name) + "Rotulo", {0, 1}, {330, y}, {520, 120});
    menuui::caption(scene, l, caption, 42, TextAlign::MiddleLeft);
    return menuui::element(scene, box, name, {0, 1}, {960, y}, {640, 120});
  };
  auto& settings = panel.addComponent<DropDownSettings>();
  settings.DirectionalLight = &sun;
  GameObject& quality = row("Qualidade", N_("Gráfico"), -200);
  // Keep this order: it matches the names in the demo scene's title, where the position is the
  // quality level.
  settings.Qualidade = &menuui::dropdown(scene, quality,
                                          {N_("Muito baixo"), N_("Baixo"), N_("Médio"), N_("Alto"), N_("Muito alto"), N_("Ultra")});
  GameObject& qualityLabel = menuui::element(scene, box, "qualityState", {1, 1}, {-150, -200}, {280, 120});
  settings.qualityState = &menuui::plainLabel(scene, qualityLabel, "", 30);
  settings.Som = &menuui::dropdown(scene, row("Som", N_("Som"), -340), {N_("Ligado"), N_("Desligado")});
  platform::Dropdown& shadows = menuui::dropdown(scene, row("Sombra", N_("Sombras"), -480), {N_("Desligadas"), N_("Suaves")});
  // Set without notifying, so that filling in the starting value doesn't count as a choice by the
  // player.
  shadows.setValueWithoutNotify(1);  // the light starts with soft shadows
  settings.Sombra = &shadows;
  GameObject& language = row("Idioma", N_("Idioma"), -620);
  // Created with no options, unlike the other lists; LocalizationDropdown sits on the same object
  // as the dropdown.
  menuui::dropdown(scene, language, {});
  language.addComponent<LocalizationDropdown>();

  Ref<UIManager> uiRef(&ui);
  GameObject& ads = menuui::element(scene, box, "Anuncios", {0.5f, 0}, {-330, 110}, {620, menuui::kButtonHeight});
  menuui::action(scene, ads, "Consentimento de anúncios", [uiRef] { if (uiRef) uiRef->OnUserClickAdsSettings(); }, menuui::kButton, 36);
  GameObject& close = menuui::element(scene, box, "Fechar", {0.5f, 0}, {330, 110}, {620, menuui::kButtonHeight});
  menuui::action(scene, close, "Fechar", [uiRef] { if (uiRef) uiRef->HideMenu(); }, menuui::kAccent);
  panel.addComponent<BackKeyPanel>();
  ui.panelMenu = &panel;
}

// The maker's other games and the channel rewards, over the whole menu until VOLTAR or the back
// key closes it. Its downloads start the first time it opens and run on while it is closed.
GameObject& buildPromoOverlay(platform::Scene& scene, GameObject& root) {
  GameObject& overlay = menuui::fill(scene, root, "PainelJogos");
  menuui::panel(overlay, {0.10f, 0.11f, 0.17f, 1}, 0);
  // The panel is laid out for 1280 x 720: grown to the menu's 1080 units of height.
  GameObject& frame = menuui::element(scene, overlay, "Jogos", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // 1080 / 720 = 1.5, so the 1280 x 720 layout covers 1920 x 1080. The back button belongs to the
  // overlay, not the frame, and isn't scaled.
  frame.transform().setLocalScale({1080.0f / 720.0f, 1080.0f / 720.0f, 1});
  buildPromoPanel(scene, frame);
  GameObject& back = menuui::element(scene, overlay, "Voltar", {0, 1}, {170, -105}, {280, menuui::kButtonHeight});
  const Ref<GameObject> overlayRef(&overlay);
  menuui::action(scene, back, "VOLTAR", [overlayRef] { if (overlayRef) overlayRef->setActive(false); }, menuui::kButton,
                 40);
  overlay.addComponent<BackKeyPanel>();
  // Deactivated once its content is built; the MAIS JOGOS button activates this same object again,
  // so nothing is rebuilt on a second opening.
  overlay.setActive(false);
  return overlay;
}

void buildWelcomePopup(platform::Scene& scene, GameObject& root) {
  GameObject& popup = menuui::fill(scene, root, "PopupBoasVindas");
  menuui::panel(popup, menuui::kDim, 0);
  GameObject& box = menuui::element(scene, popup, "Caixa", {0.5f, 0.5f}, {0, 0}, {1200, 640});
  menuui::panel(box);
  GameObject& head = menuui::element(scene, box, "Titulo", {0.5f, 1}, {0, -80}, {1100, 100});
  menuui::caption(scene, head, "Bem-vindo ao Empina!", 64, TextAlign::MiddleCenter, menuui::kAccent);
  GameObject& body = menuui::element(scene, box, "Texto", {0.5f, 0.5f}, {0, 30}, {1060, 280});
  menuui::caption(scene, body,
                 "Escolha sua moto na garagem, um capacete e um mapa. Na pista, segure ACELERAR e EMPINAR "
                 "para empinar.",
                 40)
      .wordWrap = true;
  // The manager sits on the canvas root, not on the popup it controls, so closing the popup
  // doesn't switch off its own manager.
  auto& manager = root.addComponent<PopupManager>();
  manager.popup = &popup;
  Ref<PopupManager> ref(&manager);
  GameObject& ok = menuui::element(scene, box, "OK", {0.5f, 0}, {0, 110}, {480, menuui::kButtonHeight});
  menuui::action(scene, ok, "Vamos lá", [ref] { if (ref) ref->ClosePopup(); }, menuui::kAccent);
}

}  // namespace

void buildMenuScene(platform::Scene& scene) {
  ensureGameSettings(scene);
  // The backdrop returns its sun, which the settings panel needs further down.
  GameObject& sun = buildMenuBackdrop(scene);
  GameObject& root = menuui::canvas(scene, "Canvas", false);
  GameObject& tools = scene.createObject("MenuTools");
  auto& menu = tools.addComponent<MenuTools>();
  auto& quit = tools.addComponent<FecharJogo>();
  Ref<MenuTools> menuRef(&menu);
  Ref<FecharJogo> quitRef(&quit);

  GameObject& title = menuui::element(scene, root, "Titulo", {0, 1}, {380, -110}, {700, 160});
  menuui::plainLabel(scene, title, "EMPINA", 120, TextAlign::MiddleLeft).color = menuui::kAccent;

  GameObject& play = menuui::element(scene, root, "Jogar", {0.5f, 0.5f}, {0, 120}, {640, 200});
  menuui::action(scene, play, "JOGAR", [menuRef] { if (menuRef) menuRef->LoadLevel("mapas"); }, menuui::kAccent, 80);

  // The garage and cosmetic screens, where the build has them.
  struct Screen {
    const char* scene;
    const char* caption;
  };
  const Screen screens[] = {{"garagem", N_("GARAGEM")}, {"capacetes", N_("CAPACETES")}, {"mochilas", N_("MOCHILAS")},
                            {"skins", N_("SKINS")},     {"oficina", N_("OFICINA")}};
  // Points into the local array above, so these pointers must not leave this function. Screens
  // that the world's scene list doesn't know are left out, and the row closes up around the rest.
  std::vector<const Screen*> present;
  for (const Screen& s : screens)
    if (scene.world().scenes().indexOf(s.scene) >= 0) present.push_back(&s);
  const float width = 330, gap = 30;
  // Centres the row for any number of buttons: five give x0 = -4 * 360 * 0.5 = -720 and centres
  // from -720 to 720; a single one sits at 0. The size is cast before the subtraction, because an
  // unsigned 0 - 1 would wrap around.
  const float x0 = -(static_cast<float>(present.size()) - 1) * (width + gap) * 0.5f;
  for (size_t i = 0; i < present.size(); ++i) {
    GameObject& b = menuui::element(scene, root, present[i]->scene, {0.5f, 0.5f},
                                     {x0 + static_cast<float>(i) * (width + gap), -130}, {width, menuui::kButtonHeight});
    // The callback needs its own copy of the name, as present and screens are gone by the time it
    // is pressed.
    std::string target = present[i]->scene;
    menuui::action(scene, b, present[i]->caption, [menuRef, target] { if (menuRef) menuRef->LoadLevel(target); },
                    menuui::kButton, 40);
  }

  // The maker's other games and the channel rewards, in a panel over the menu (made below).
  GameObject& more = menuui::element(scene, root, "MaisJogos", {0.5f, 0}, {0, 120}, {480, menuui::kButtonHeight});
  // Gets an empty action for now, because the overlay it opens doesn't exist yet; the listener is
  // added after that is built.
  platform::Button& moreButton = menuui::action(scene, more, "MAIS JOGOS", {}, {0.3f, 0.2f, 0.45f, 1}, 40);

  auto& ui = root.addComponent<UIManager>();
  // UIManager is created before its panel: the button here needs only the reference, and
  // buildSettingsPanel fills in panelMenu before the player can press it.
  Ref<UIManager> uiRef(&ui);
  GameObject& settings = menuui::element(scene, root, "Configuracoes", {0, 0}, {300, 120}, {480, menuui::kButtonHeight});
  menuui::action(scene, settings, "CONFIGURAÇÕES", [uiRef] { if (uiRef) uiRef->ShowMenu(); }, menuui::kButton, 40);
  GameObject& exit = menuui::element(scene, root, "Sair", {1, 0}, {-220, 120}, {320, menuui::kButtonHeight});
  menuui::action(scene, exit, "SAIR", [quitRef] { if (quitRef) quitRef->SairDoJogo(); }, {0.55f, 0.16f, 0.14f, 1});

  buildSettingsPanel(scene, root, sun, ui);
  GameObject& promo = buildPromoOverlay(scene, root);
  moreButton.onClick.addListener([promoRef = Ref<GameObject>(&promo)] { if (promoRef) promoRef->setActive(true); });
  // Built last, so that the welcome lies over the menu and the other panels.
  buildWelcomePopup(scene, root);
}

}  // namespace content
