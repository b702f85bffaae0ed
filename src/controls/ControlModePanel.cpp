/*
 * Builds a titled row of four buttons on the riding HUD and wires them to components added to the
 * panel itself. Each steering button calls two of them: ManagerController to switch the controls
 * and ADSMD to store the choice. The other two buttons lead to the interstitial and the rewarded
 * offer. Without a canvas nothing is built and the returned pointers stay null.
 */
#include "controls/ControlModePanel.hpp"

#include <string>

#include "ads/BuildSettings.hpp"
#include "ads/RewardedReturnAdMob.hpp"
#include "controls/ADSMD.hpp"
#include "controls/ManagerController.hpp"
#include "controls/RidingHud.hpp"
#include "platform/i18n/LocalizedText.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiElement.hpp"

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// Canvas units of the riding HUD (1080 to the screen's height).
constexpr float kButton = 150.0f;  // 9.5 mm on the reference phone
constexpr float kGap = 20.0f;
constexpr float kMargin = 48.0f;
constexpr float kTitle = 48.0f;  // the title's line

platform::Button& button(platform::Scene& scene, GameObject& g, const std::string& text, const Color& color) {
  auto& img = g.addComponent<platform::Image>();
  img.color = color;
  img.cornerRadius = 24.0f;
  auto& b = g.addComponent<platform::Button>();
  platform::Text& t = platform::uiLabel(scene, g, text, 26);
  t.wordWrap = false;
  t.color = {1, 1, 1, 0.92f};
  return b;
}

}  // namespace

ControlModePanel buildControlModePanel(platform::Scene& scene, const RidingHud& hud) {
  ControlModePanel out;
  if (!hud.canvas) return out;
  // One row in the HUD's left column, under the stunt tabs: the title over four buttons, each a
  // full touch target.
  const float k = hud.tabSize > 0 ? hud.tabSize : kButton;
  // Four buttons and the three gaps between them: 660 units at the default size of 150.
  const float width = 4 * k + 3 * kGap;
  GameObject& parent = hud.leftColumn ? *hud.leftColumn : *hud.canvas;
  const Vec2 topLeft{0, 1};
  // With no left column to sit in, the panel goes straight on the canvas, 226 units down, which
  // leaves room for one row of default-sized buttons above it.
  const Vec2 at = hud.leftColumn ? Vec2{0, 0} : Vec2{kMargin, -(kMargin + kButton + 28.0f)};
  GameObject& panel = platform::uiElement(scene, parent, "Modo de controle", topLeft, at, {width, kTitle + k}, topLeft);
  out.panel = &panel;
  GameObject& title = platform::uiElement(scene, panel, "Modo de controle título", {0.5f, 1}, {0, -kTitle * 0.5f}, {width, kTitle});
  auto& t = title.addComponent<platform::Text>();
  platform::localize(t, "CONTROLES");
  t.fontSize = 30;
  t.alignment = platform::TextAlign::MiddleCenter;
  t.color = {1, 1, 1, 0.8f};
  t.raycastTarget = false;
  // The i-th button of the row.
  auto slot = [&](const char* name, int i) -> GameObject& {
    // The offset is the button's centre from the panel's bottom left corner: at size 150, button 2
    // is centred at 75 + 2 x 170 = 415.
    return platform::uiElement(scene, panel, name, {0, 0}, {k * 0.5f + static_cast<float>(i) * (k + kGap), k * 0.5f}, {k, k});
  };

  auto& switcher = panel.addComponent<ManagerController>();
  auto& ads = panel.addComponent<ADSMD>();
  out.switcher = &switcher;
  out.buttons = &ads;
  // Set 0 holds nothing of the touch controls; 1 and 2 are the HUD's stick and steering buttons.
  GameObject& none = scene.createObject("Sem controles", &panel);
  none.setActive(false);
  switcher.controllerSets = {&none, hud.stick, hud.steerButtons};
  const int loaded = hud.controller ? hud.controller->selectController : 0;
  // Mind the names: joystick is the mode paired with the arrow buttons and analogic the one with
  // the stick, as in the two click handlers below. With no touch controller the arrows' mode is
  // the start.
  switcher.controller = loaded == 1 ? ControllerMode::analogic : ControllerMode::joystick;

  const Color grey{0.22f, 0.24f, 0.28f, 0.55f};
  // The listeners outlive this function, so they hold copies of these refs and test them on each
  // click in case the component is gone.
  platform::Ref<ManagerController> sw(&switcher);
  platform::Ref<ADSMD> ad(&ads);
  GameObject& arrows = slot("Setas", 0);
  button(scene, arrows, "SETAS", grey).onClick.addListener([sw, ad] {
    if (sw) sw->ControllerJoytick();
    if (ad) ad->setas();
  });
  GameObject& stick = slot("Joystick", 1);
  button(scene, stick, "JOYSTICK", grey).onClick.addListener([sw, ad] {
    if (sw) sw->ControllerAnalogic();
    if (ad) ad->joyti();
  });
  GameObject& advert = slot("Anúncio", 2);
  button(scene, advert, "ANÚNCIO", {0.85f, 0.55f, 0.1f, 0.6f}).onClick.addListener([ad] {
    if (ad) ad->ativaADS();
  });
  // The riding scene's second rewarded offer (it grants nothing).
  auto& offer = panel.addComponent<RewardedReturnAdMob>();
  offer.rewarded = build_settings::kRewardedUnit;
  out.offer = &offer;
  const platform::Ref<RewardedReturnAdMob> offerRef(&offer);
  GameObject& video = slot("Vídeo", 3);
  button(scene, video, "VÍDEO", {0.2f, 0.6f, 0.35f, 0.6f}).onClick.addListener([offerRef] {
    if (offerRef) offerRef->WatchAd();
  });
  return out;
}
