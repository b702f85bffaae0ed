#include "controls/RidingHud.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "controls/ButtonRelay.hpp"
#include "controls/HudTopRow.hpp"
#include "controls/KeyboardButtonBridge.hpp"
#include "controls/SpeedReadout.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/core/Screen.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/KeyStickBridge.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiElement.hpp"

using platform::Color;
using platform::GameObject;
using platform::N_;
using platform::Vec2;

namespace {

// The layout is made for the reference phone held in landscape: 2400 x 1080 pixels at 400 dpi,
// where one canvas unit is one pixel. The canvas follows the screen's height.
constexpr float kReferenceHeight = 1080.0f;
constexpr float kReferenceDpi = 400.0f;
// Riding buttons: 170 units is 10.8 mm on the reference phone (a fingertip needs 9 mm or more).
constexpr float kButtonUnits = 170.0f;
// The other touch targets (stunt tabs): 150 units, 9.5 mm there.
constexpr float kTargetUnits = 150.0f;
// Smallest physical size of any touch target, mm.
constexpr float kMinTargetMm = 9.5f;
constexpr float kMargin = 48.0f;  // from the screen's edges, units
constexpr float kGap = 28.0f;     // between neighbouring buttons, units

// Semi-transparent so the road shows through; the pressed tint brightens and firms them up.
constexpr Color kButtonColor{1.0f, 1.0f, 1.0f, 0.42f};
constexpr Color kNormalTint{0.22f, 0.24f, 0.28f, 1.0f};
constexpr Color kPressedTint{0.95f, 0.95f, 0.95f, 1.6f};
constexpr Color kLabelColor{1.0f, 1.0f, 1.0f, 0.9f};
// The chosen stunt tab stands out from the others.
constexpr Color kSelectedTint{0.30f, 0.55f, 0.95f, 1.5f};

// The keys and gamepad controls that press one riding button.
struct Sources {
  std::vector<std::string> keys;
  std::vector<std::string> pad;
  std::vector<KeyboardButtonBridge::AxisPress> axes;
};
Sources sources(std::vector<std::string> keys, std::vector<std::string> pad,
                std::vector<KeyboardButtonBridge::AxisPress> axes = {}) {
  return {std::move(keys), std::move(pad), std::move(axes)};
}

struct Builder {
  platform::Scene& scene;

  GameObject& element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 centre, Vec2 size) {
    return platform::uiElement(scene, parent, name, anchor, centre, size);
  }

  platform::Text& label(GameObject& parent, const std::string& text, float fontSize, bool wrap = false) {
    platform::Text& t = platform::uiLabel(scene, parent, text, fontSize);
    t.wordWrap = wrap;
    t.color = kLabelColor;
    return t;
  }

  platform::Button& button(GameObject& g, const std::string& text, float fontSize) {
    auto& img = g.addComponent<platform::Image>();
    img.color = kButtonColor;
    img.cornerRadius = 28.0f;
    auto& b = g.addComponent<platform::Button>();
    b.colors.normal = kNormalTint;
    b.colors.pressed = kPressedTint;
    img.setTint(kNormalTint);
    label(g, text, fontSize);
    return b;
  }

  // A held riding button: its handler, its press tint and the keys and pad controls that press it.
  TarvoScripts::MobileButtonHandler& ridingButton(const std::string& name, GameObject& parent, Vec2 anchor,
                                                  Vec2 centre, float size, const std::string& text, int direction,
                                                  Sources bridge, GameObject* bridgeHolder = nullptr) {
    GameObject& g = element(name, parent, anchor, centre, {size, size});
    button(g, text, size * 0.15f);
    auto& h = g.addComponent<TarvoScripts::MobileButtonHandler>();
    h.direction = direction;
    auto& k = (bridgeHolder ? *bridgeHolder : g).addComponent<KeyboardButtonBridge>();
    if (bridgeHolder) k.pressInstead(g);
    k.keys = std::move(bridge.keys);
    k.gamepadButtons = std::move(bridge.pad);
    k.gamepadAxes = std::move(bridge.axes);
    return h;
  }
};


// A touch target's size in units: `units`, or more where the screen's density would make it
// smaller than a fingertip.
float targetUnits(const platform::World& world, float units) {
  return platform::touchTargetUnits(world.service<platform::Screen>(), units, kMinTargetMm, kReferenceHeight, kReferenceDpi);
}

}  // namespace

RidingHud buildRidingHud(platform::Scene& scene, GameObject& bike, const RidingHudOptions& options) {
  platform::World& world = scene.world();
  const platform::LaunchOptions* launch = world.service<platform::LaunchOptions>();
  const bool touch = !(launch && launch->noTouchControls);
  const platform::Store* store = world.service<platform::Store>();
  const platform::Screen* screen = world.service<platform::Screen>();
  const int mode = store ? store->getInt("idselectController", 0) : 0;

  RidingHud hud;
  Builder b{scene};
  const float B = targetUnits(world, kButtonUnits);
  const float T = B * 1.2f;  // throttle and steering: the buttons held the longest
  hud.buttonSize = B;

  GameObject& root = scene.createObject("HUD Pilotagem");
  auto& canvas = root.addComponent<platform::Canvas>();
  canvas.referenceResolution = {2400.0f, kReferenceHeight};
  canvas.matchWidthOrHeight = 1.0f;
  canvas.sortOrder = 10;
  hud.canvas = &root;

  const Vec2 topLeft{0, 1}, topRight{1, 1}, bottomLeft{0, 0}, bottomRight{1, 0};

  // Speed readout, top right: MotoController writes its text and colour every physics step.
  // 420 units hold "199  KM[6]" and keep clear of the advert banner on a 16:9 phone.
  GameObject& speed = b.element("Velocidade", root, topRight, {-(kMargin + 210.0f), -(kMargin + 45.0f)}, {420, 90});
  hud.speedText = &speed.addComponent<platform::Text>();
  hud.speedText->text = "N";
  hud.speedText->fontSize = 64;
  hud.speedText->alignment = platform::TextAlign::MiddleRight;
  hud.speedText->color = Color::green();
  hud.speedText->raycastTarget = false;
  hud.speedText->wordWrap = false;

  // Leave-the-bike group, under the readout: shown only at rest.
  GameObject& leave = scene.createObject("Sair da moto", &root);
  leave.addComponent<platform::RectTransform>().stretch();
  hud.leaveGroup = &leave;
  GameObject& leaveButton = b.element("Sair", leave, topRight, {-(kMargin + B * 0.5f), -(kMargin + 90.0f + kGap + B * 0.5f)}, {B, B});
  b.button(leaveButton, N_("SAIR"), B * 0.2f).onClick.addListener([fn = options.onLeaveBike] {
    if (fn) fn();
  });

  // Stunt panel: five tabs along the top left, each showing one group.
  GameObject& stunts = scene.createObject("Manobras", &root);
  stunts.addComponent<platform::RectTransform>().stretch();
  hud.stuntPanel = &stunts.addComponent<botaomanobras>();

  // A scene with no way off the bike shows no leave button.
  const bool canLeave = static_cast<bool>(options.onLeaveBike);
  if (!canLeave) leave.setActive(false);
  if (auto* moto = bike.getComponent<TarvoScripts::MotoController>()) {
    moto->textVelocityBike = hud.speedText;
    auto& keeper = speed.addComponent<SpeedReadout>();
    keeper.moto = moto;
    keeper.text = hud.speedText;
    if (canLeave) moto->ativaoudesativasair = &leave;
    moto->botaomanobras = &stunts;
  }
  if (!touch) return hud;

  const float tabW = targetUnits(world, kTargetUnits);
  const char* tabNames[5] = {N_("Botões"), N_("Empinar"), N_("Traseira"), N_("No ar"), N_("Ocultar")};
  const std::array<void (botaomanobras::*)(), 5> ops = {&botaomanobras::manobrav0, &botaomanobras::manobrav1,
                                                        &botaomanobras::manobrav2, &botaomanobras::manobrav3,
                                                        &botaomanobras::manobrav4};
  // The tabs' row, and under it the left column that the scene's own buttons join (the horn,
  // the control-mode panel); HudTopRow keeps both clear of the advert banner.
  constexpr float kTabGap = 12.0f;
  GameObject& row = b.element("Abas", stunts, topLeft, {kMargin, -kMargin}, {5 * tabW + 4 * kTabGap, tabW});
  row.getComponent<platform::RectTransform>()->pivot = topLeft;
  GameObject& column = b.element("Coluna esquerda", root, topLeft, {kMargin, -(kMargin + tabW + kGap)}, {5 * tabW + 4 * kTabGap, tabW});
  column.getComponent<platform::RectTransform>()->pivot = topLeft;
  hud.leftColumn = &column;
  hud.tabSize = tabW;
  auto& topRow = root.addComponent<HudTopRow>();
  topRow.row = row.getComponent<platform::RectTransform>();
  topRow.column = column.getComponent<platform::RectTransform>();
  topRow.margin = kMargin;
  topRow.gap = kGap;
  topRow.referenceHeight = kReferenceHeight;
  if (screen) topRow.layOut(*screen);
  std::vector<platform::Ref<platform::Button>> tabs;
  for (int i = 0; i < 5; ++i) {
    GameObject& tab = b.element(std::string("Aba ") + tabNames[i], row, {0, 0.5f}, {tabW * 0.5f + i * (tabW + kTabGap), 0},
                                {tabW, tabW});
    tabs.emplace_back(&b.button(tab, tabNames[i], tabW * 0.17f));
  }
  // Choosing a tab shows its group and marks the tab as the chosen one.
  auto choose = [panel = platform::Ref<botaomanobras>(hud.stuntPanel), tabs, ops](int i) {
    if (botaomanobras* p = panel.get()) (p->*ops.at(static_cast<size_t>(i)))();
    for (size_t k = 0; k < tabs.size(); ++k)
      if (platform::Button* t = tabs[k].get()) t->colors.normal = static_cast<int>(k) == i ? kSelectedTint : kNormalTint;
  };
  for (int i = 0; i < 5; ++i)
    if (platform::Button* t = tabs[i].get()) t->onClick.addListener([choose, i] { choose(i); });
  choose(0);
  // Group 0: the two stunt buttons, above brake and throttle. Their keys sit outside the stunt
  // panel, so a key pressed while another tab hides the buttons brings them back and works.
  GameObject& stuntKeys = scene.createObject("Teclas de manobra", &root);
  GameObject& wheelieKeys = scene.createObject("Teclas Empinar", &stuntKeys);
  GameObject& rearKeys = scene.createObject("Teclas Traseira", &stuntKeys);
  GameObject& stuntButtons = scene.createObject("Botões de manobra", &stunts);
  stuntButtons.addComponent<platform::RectTransform>().stretch();
  const Vec2 wheelieAt{-(kMargin + T * 0.5f), kMargin + T + kGap + B * 0.5f};
  const Vec2 rearAt{-(kMargin + T + kGap + B * 0.5f), kMargin + B + kGap + B * 0.5f};
  hud.wheelie = &b.ridingButton("Empinar", stuntButtons, bottomRight, wheelieAt, B, N_("EMPINAR"), 1,
                                sources({"Left Shift"}, {"x", "leftshoulder"}), &wheelieKeys);
  hud.wheelierear = &b.ridingButton("Traseira", stuntButtons, bottomRight, rearAt, B, N_("TRASEIRA"), 1,
                                    sources({"Right Shift"}, {"y", "rightshoulder"}), &rearKeys);
  // Below walking pace the bike hides the whole panel: the keys wait for it instead.
  auto reveal = [choose, panelObject = platform::Ref<GameObject>(&stunts)] {
    if (GameObject* p = panelObject.get(); p && p->activeInHierarchy()) choose(0);
  };
  wheelieKeys.getComponent<KeyboardButtonBridge>()->onHiddenPress = reveal;
  rearKeys.getComponent<KeyboardButtonBridge>()->onHiddenPress = reveal;
  hud.stuntPanel->manobra0 = {&stuntButtons};
  // Groups 1 to 3: how each stunt is done; group 4 hides everything but the tabs.
  const char* hints[3] = {N_("Empinar: segure ACELERAR e EMPINAR (ou puxe o joystick para baixo)."),
                          N_("Traseira: da 2ª à 4ª marcha, segure TRASEIRA."),
                          N_("No ar: ACELERAR levanta a frente, FREIO abaixa; com EMPINAR junto, a moto dá um mortal.")};
  std::vector<platform::Ref<GameObject>>* groups[3] = {&hud.stuntPanel->manobra1, &hud.stuntPanel->manobra2,
                                                        &hud.stuntPanel->manobra3};
  // The hints sit at the bottom between the thumbs, where nothing else is.
  const float canvasWidth = screen ? static_cast<float>(screen->width) * kReferenceHeight / static_cast<float>(screen->height) : 2400.0f;
  const float leftThumb = kMargin + std::max(2 * T + kGap, B * 2.1f) + kGap;
  const float rightThumb = kMargin + T + kGap + B + kGap;
  const float hintWidth = std::clamp(canvasWidth - leftThumb - rightThumb, 400.0f, 900.0f);
  // Beside each hint, in the stunt buttons' places, copies of the buttons it names: a flip
  // needs EMPINAR in the air with "No ar" chosen.
  struct Copy {
    const char* name;
    const char* text;
    Vec2 at;
    TarvoScripts::MobileButtonHandler* target;
  };
  const Copy wheelieCopy{"Empinar", N_("EMPINAR"), wheelieAt, hud.wheelie};
  const Copy rearCopy{"Traseira", N_("TRASEIRA"), rearAt, hud.wheelierear};
  const Copy* copies[3] = {&wheelieCopy, &rearCopy, &wheelieCopy};
  for (int i = 0; i < 3; ++i) {
    GameObject& hint = b.element(std::string("Dica ") + tabNames[i + 1], stunts, {0.5f, 0},
                                 {(leftThumb - rightThumb) * 0.5f, kMargin + 65.0f}, {hintWidth, 130});
    auto& bg = hint.addComponent<platform::Image>();
    bg.color = {0, 0, 0, 0.35f};
    bg.cornerRadius = 20;
    bg.raycastTarget = false;
    b.label(hint, hints[i], 34, true);
    hint.setActive(false);
    const Copy& c = *copies[i];
    GameObject& copy = b.element(std::string(c.name) + " (" + tabNames[i + 1] + ")", stunts, bottomRight, c.at, {B, B});
    b.button(copy, c.text, B * 0.15f);
    copy.addComponent<ButtonRelay>().target = c.target;
    copy.setActive(false);
    *groups[i] = {&hint, &copy};
  }

  // Right thumb: throttle in the corner, brake beside it.
  hud.forward = &b.ridingButton("Acelerar", root, bottomRight, {-(kMargin + T * 0.5f), kMargin + T * 0.5f}, T, N_("ACELERAR"), 1,
                                sources({"Up", "W"}, {"a"}, {{"righttrigger", 0.3f}}));
  hud.backward = &b.ridingButton("Freio", root, bottomRight, {-(kMargin + T + kGap + B * 0.5f), kMargin + B * 0.5f}, B,
                                 N_("FREIO"), -1, sources({"Down", "S"}, {"b"}, {{"lefttrigger", 0.3f}}));

  // Left thumb, button mode: the two steering buttons.
  GameObject& steer = scene.createObject("Direção", &root);
  steer.addComponent<platform::RectTransform>().stretch();
  hud.steerButtons = &steer;
  hud.left = &b.ridingButton("Esquerda", steer, bottomLeft, {kMargin + T * 0.5f, kMargin + T * 0.5f}, T, "◀", -1,
                             sources({"Left", "A"}, {"dpleft"}, {{"leftx", -0.5f}}));
  hud.right = &b.ridingButton("Direita", steer, bottomLeft, {kMargin + T + kGap + T * 0.5f, kMargin + T * 0.5f}, T, "▶", 1,
                              sources({"Right", "D"}, {"dpright"}, {{"leftx", 0.5f}}));

  // Left thumb, stick mode: the riding stick (always present: its pull-down is read in both modes).
  const float stickSize = B * 2.1f;
  GameObject& stick = b.element("Joystick", root, bottomLeft, {kMargin + stickSize * 0.5f, kMargin + stickSize * 0.5f},
                                {stickSize, stickSize});
  auto& stickImage = stick.addComponent<platform::Image>();
  stickImage.color = {0.22f, 0.24f, 0.28f, 0.42f};
  stickImage.cornerRadius = stickSize * 0.5f;
  GameObject& handle = b.element("Alavanca", stick, {0.5f, 0.5f}, {0, 0}, {stickSize * 0.45f, stickSize * 0.45f});
  auto& handleImage = handle.addComponent<platform::Image>();
  handleImage.color = {1, 1, 1, 0.6f};
  handleImage.cornerRadius = stickSize * 0.225f;
  handleImage.raycastTarget = false;
  hud.joystick = &stick.addComponent<RidingJoystick>();
  // Left/Right (A/D) and the pad's cross steer the stick; the pad's left stick moves it whole.
  auto& stickKeys = stick.addComponent<platform::KeyStickBridge>();
  stickKeys.leftKeys = {"Left", "A"};
  stickKeys.rightKeys = {"Right", "D"};
  stickKeys.leftButtons = {"dpleft"};
  stickKeys.rightButtons = {"dpright"};
  stickKeys.padAxisX = "leftx";
  stickKeys.padAxisY = "lefty";
  stickKeys.roundTravel = false;
  hud.stick = &stick;

  steer.setActive(mode != 1);
  stick.setActive(mode == 1);

  auto& controller = bike.addComponent<TarvoScripts::MobileController>();
  controller.forward = hud.forward;
  controller.backward = hud.backward;
  controller.left = hud.left;
  controller.right = hud.right;
  controller.wheelie = hud.wheelie;
  controller.wheelierear = hud.wheelierear;
  controller.fixedJoystick = hud.joystick;
  hud.controller = &controller;
  return hud;
}
