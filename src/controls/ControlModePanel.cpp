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
  const Vec2 left{0, 0.5f};
  const float width = kButton * 2 + kGap;
  GameObject& panel = platform::uiElement(scene, *hud.canvas, "Modo de controle", left, {kMargin + width * 0.5f, 40.0f},
                              {width, kButton * 2 + kGap + 60.0f});
  out.panel = &panel;
  GameObject& title = platform::uiElement(scene, panel, "Modo de controle título", {0.5f, 1}, {0, -24.0f}, {width, 48.0f});
  auto& t = title.addComponent<platform::Text>();
  platform::localize(t, "CONTROLES");
  t.fontSize = 30;
  t.alignment = platform::TextAlign::MiddleCenter;
  t.color = {1, 1, 1, 0.8f};
  t.raycastTarget = false;

  auto& switcher = panel.addComponent<ManagerController>();
  auto& ads = panel.addComponent<ADSMD>();
  out.switcher = &switcher;
  out.buttons = &ads;
  // Set 0 holds nothing of the touch controls; 1 and 2 are the HUD's stick and steering buttons.
  GameObject& none = scene.createObject("Sem controles", &panel);
  none.setActive(false);
  switcher.controllerSets = {&none, hud.stick, hud.steerButtons};
  const int loaded = hud.controller ? hud.controller->selectController : 0;
  switcher.controller = loaded == 1 ? ControllerMode::analogic : ControllerMode::joystick;

  const Color grey{0.22f, 0.24f, 0.28f, 0.55f};
  platform::Ref<ManagerController> sw(&switcher);
  platform::Ref<ADSMD> ad(&ads);
  GameObject& arrows = platform::uiElement(scene, panel, "Setas", {0, 1}, {kButton * 0.5f, -(60.0f + kButton * 0.5f)}, {kButton, kButton});
  button(scene, arrows, "SETAS", grey).onClick.addListener([sw, ad] {
    if (sw) sw->ControllerJoytick();
    if (ad) ad->setas();
  });
  GameObject& stick = platform::uiElement(scene, panel, "Joystick", {1, 1}, {-kButton * 0.5f, -(60.0f + kButton * 0.5f)}, {kButton, kButton});
  button(scene, stick, "JOYSTICK", grey).onClick.addListener([sw, ad] {
    if (sw) sw->ControllerAnalogic();
    if (ad) ad->joyti();
  });
  GameObject& advert = platform::uiElement(scene, panel, "Anúncio", {0, 0}, {kButton * 0.5f, kButton * 0.5f - 20.0f},
                               {kButton, kButton * 0.6f});
  button(scene, advert, "ANÚNCIO", {0.85f, 0.55f, 0.1f, 0.6f}).onClick.addListener([ad] {
    if (ad) ad->ativaADS();
  });
  // The riding scene's second rewarded offer (it grants nothing).
  auto& offer = panel.addComponent<RewardedReturnAdMob>();
  offer.rewarded = build_settings::kRewardedUnit;
  out.offer = &offer;
  const platform::Ref<RewardedReturnAdMob> offerRef(&offer);
  GameObject& video = platform::uiElement(scene, panel, "Vídeo", {1, 0}, {-kButton * 0.5f, kButton * 0.5f - 20.0f},
                              {kButton, kButton * 0.6f});
  button(scene, video, "VÍDEO", {0.2f, 0.6f, 0.35f, 0.6f}).onClick.addListener([offerRef] {
    if (offerRef) offerRef->WatchAd();
  });
  return out;
}
