/*
 * Builds the touch controls for walking on one canvas and returns pointers to the parts that a
 * scene wires up. The button size is settled first from the screen's density, then the move stick
 * and the right-hand cluster are laid out from it, each button placed relative to the jump button.
 * Builder makes a control as an image with an input component, and puts a bridge on the same
 * object so that keys, mouse or pad can work it too. The enter button and the command panel are
 * built inactive and wait for other code to show them.
 */
#include "content/OnFootHud.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "onfoot/VirtualAnalog.hpp"
#include "onfoot/VirtualButton.hpp"
#include "onfoot/VirtualInputBridge.hpp"
#include "platform/i18n/LocalizedText.hpp"
#include "platform/core/Screen.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/KeyStickBridge.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiElement.hpp"

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// Made for the reference phone in landscape, 2400 x 1080 at 400 dpi, one unit a pixel there.
constexpr float kReferenceHeight = 1080.0f;
constexpr float kReferenceDpi = 400.0f;
constexpr float kButtonUnits = 160.0f;  // 10.2 mm on the reference phone
// On the reference phone 9.5 mm is 9.5 / 25.4 * 400, about 150 units, so the 160-unit button
// already clears the minimum there.
constexpr float kMinTargetMm = 9.5f;
constexpr float kStickUnits = 340.0f;
constexpr float kMargin = 48.0f;
constexpr float kGap = 26.0f;

constexpr Color kBase{1, 1, 1, 0.28f};
constexpr Color kKnob{1, 1, 1, 0.75f};
constexpr Color kButton{0.12f, 0.14f, 0.18f, 0.55f};
constexpr Color kPressed{0.95f, 0.6f, 0.1f, 0.85f};
constexpr Color kLabel{1, 1, 1, 0.92f};

float targetUnits(const platform::World& world, float units) {
  return platform::touchTargetUnits(world.service<platform::Screen>(), units, kMinTargetMm, kReferenceHeight, kReferenceDpi);
}

struct Builder {
  platform::Scene& scene;

  GameObject& element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    return platform::uiElement(scene, parent, name, anchor, pos, size, pivot);
  }
  void label(GameObject& parent, const std::string& text, float size) {
    platform::Text& t = platform::uiLabel(scene, parent, text, size, platform::TextAlign::MiddleCenter, 4);
    // A label stays on one line and shrinks to fit, so a longer translation gets smaller instead
    // of breaking inside a round button.
    t.wordWrap = false;
    t.shrinkToFit = true;
    t.color = kLabel;
  }
  // The centre is measured from the parent's lower-right corner, so a button on the screen has a
  // negative x and a positive y. The corner radius is half the size, which makes the square image
  // a circle.
  VirtualButton& button(GameObject& parent, const std::string& name, const std::string& text, Vec2 centre, float size,
                        VirtualInputBridge sources) {
    GameObject& g = element(name, parent, {1, 0}, {0.5f, 0.5f}, centre, {size, size});
    auto& img = g.addComponent<platform::Image>();
    img.color = kButton;
    img.cornerRadius = size * 0.5f;
    auto& b = g.addComponent<VirtualButton>();
    // The object's name doubles as the input name. Renaming a button therefore changes the input
    // it drives, and code that reads the old name no longer hears it.
    b.inputName = name;
    b.pressColor = kPressed;
    label(g, text, size * 0.2f);
    g.addComponent<VirtualInputBridge>(std::move(sources));
    return b;
  }
  // A stick whose base has its pivot at its lower-right corner, as VirtualAnalog maps it.
  VirtualAnalog& stick(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 corner, float size,
                       const std::string& x, const std::string& y, const std::string& button,
                       platform::KeyStickBridge sources) {
    GameObject& base = element(name, parent, anchor, {1, 0}, corner, {size, size});
    auto& img = base.addComponent<platform::Image>();
    img.color = kBase;
    img.cornerRadius = size * 0.5f;
    // The knob is a child centred on the base and 0.42 of its size; its radius of 0.21 keeps it
    // round. A 340-unit stick gets a knob of about 143 units.
    GameObject& knob = element(name + " knob", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.42f, size * 0.42f});
    auto& k = knob.addComponent<platform::Image>();
    k.color = kKnob;
    k.cornerRadius = size * 0.21f;
    // The knob lies over the base, so it must not take the touch itself: the VirtualAnalog that
    // handles the drag sits on the base.
    k.raycastTarget = false;
    auto& s = base.addComponent<VirtualAnalog>();
    s.inputXAxis = x;
    s.inputYAxis = y;
    s.buttonName = button;
    s.pressColor = kPressed;
    base.addComponent<platform::KeyStickBridge>(std::move(sources));
    return s;
  }
};

// The lists go in the order keys, pad buttons, mouse buttons, pad axes. A control without keys has
// to pass empty lists to reach the later ones, as Aim does for the right mouse button and the
// trigger.
VirtualInputBridge keysFor(std::vector<std::string> keys, std::vector<std::string> pad = {}, std::vector<int> mouse = {},
                           std::vector<VirtualInputBridge::AxisPress> axes = {}) {
  VirtualInputBridge b;
  b.keys = std::move(keys);
  b.gamepadButtons = std::move(pad);
  b.mouseButtons = std::move(mouse);
  b.gamepadAxes = std::move(axes);
  return b;
}

}  // namespace

namespace content {

OnFootHud buildOnFootHud(platform::Scene& scene) {
  platform::World& world = scene.world();
  Builder b{scene};
  OnFootHud hud;
  const float B = targetUnits(world, kButtonUnits);
  // The stick is at least two buttons wide. With B at 160 the fixed 340 wins; from B above 170, on
  // a screen where buttons must grow, the stick grows along.
  const float S = std::max(kStickUnits, B * 2.0f);
  hud.buttonSize = B;

  GameObject& root = scene.createObject("CanvasPersonagem");
  auto& canvas = root.addComponent<platform::Canvas>();
  canvas.referenceResolution = {2400.0f, kReferenceHeight};
  // Scaling follows the height alone, so the canvas is 1080 units tall on any screen and only its
  // width changes. That is why the controls hang from corners and not from fixed x positions.
  canvas.matchWidthOrHeight = 1.0f;
  canvas.sortOrder = 10;
  hud.canvas = &root;

  platform::KeyStickBridge move;
  move.upKeys = {"W", "Up"};
  move.downKeys = {"S", "Down"};
  move.leftKeys = {"A", "Left"};
  move.rightKeys = {"D", "Right"};
  move.padAxisX = "leftx";
  move.padAxisY = "lefty";
  // The position given is the stick's lower-right corner, hence the added S: with S = 340 the base
  // spans x from 48 to 388. A double tap uses the same input name as the sprint button.
  hud.moveStick = &b.stick(root, "Mover", {0, 0}, {kMargin + S, kMargin}, S, "Horizontal", "Vertical", "Sprint", move);

  // Right thumb: jump in the corner, the rest around it.
  const float J = B * 1.25f;
  // With B = 160, J is 200 and the jump button's centre is at (-148, 148), leaving kMargin free on
  // both sides. The positions below are offsets from this point, so moving it moves the cluster.
  const Vec2 jumpAt{-(kMargin + J * 0.5f), kMargin + J * 0.5f};
  hud.jump = &b.button(root, "Jump", "PULAR", jumpAt, J, keysFor({"Space"}, {"a"}));
  // Half a jump button, the gap and half a button to the left: x = -148 - 100 - 26 - 80 = -354.
  // Its y sets it on the bottom margin and not level with the jump centre.
  hud.sprint = &b.button(root, "Sprint", "CORRER", {jumpAt.x - J * 0.5f - kGap - B * 0.5f, kMargin + B * 0.5f}, B,
                         keysFor({"Left Shift"}, {"leftshoulder"}));
  hud.aim = &b.button(root, "Aim", "MIRAR", {jumpAt.x, jumpAt.y + J * 0.5f + kGap + B * 0.5f}, B,
                      keysFor({}, {}, {1}, {{"lefttrigger", 0.5f}}));
  hud.shoulder = &b.button(root, "Aim Shoulder", "OMBRO",
                           {jumpAt.x - J * 0.5f - kGap - B * 0.5f, jumpAt.y + J * 0.5f + kGap + B * 0.5f}, B,
                           keysFor({"Q"}, {"rightshoulder"}));
  // Third row, above Aim: y = 148 + 100 + 52 + 240 = 540 for B = 160. The enter button shares this
  // row, one column to the left.
  hud.fly = &b.button(root, "Fly", "VOAR", {jumpAt.x, jumpAt.y + J * 0.5f + 2 * kGap + B * 1.5f}, B,
                      keysFor({"F"}, {"y"}));
  platform::KeyStickBridge look;
  look.padAxisX = "rightx";
  look.padAxisY = "righty";
  // A small camera stick beside the right thumb's buttons, low, clear of the character.
  const float lookRight = -(kMargin + J + kGap + B + 40.0f);
  // For B = 160 the right edge is at -474, 40 units clear of the sprint button, whose left edge is
  // at -434.
  hud.lookStick = &b.stick(root, "Olhar", {1, 0}, {lookRight, kMargin}, S * 0.6f, "Analog X", "Analog Y", "", look);

  // Enter, shown by the door zone; a click enters (the scene wires it).
  GameObject& enter = b.element("Entrar", root, {1, 0}, {0.5f, 0.5f},
                                {jumpAt.x - J * 0.5f - kGap - B * 0.5f, jumpAt.y + J * 0.5f + 2 * kGap + B * 1.5f},
                                {B, B});
  auto& enterImg = enter.addComponent<platform::Image>();
  enterImg.color = Color(0.1f, 0.55f, 0.2f, 0.8f);
  enterImg.cornerRadius = B * 0.5f;
  hud.enter = &enter.addComponent<platform::Button>();
  b.label(enter, "ENTRAR", B * 0.2f);
  enter.addComponent<VirtualInputBridge>(keysFor({"E"}, {"b"}));
  enter.setActive(false);
  hud.enterButton = &enter;

  // Top left: the help button and the next-hint button.
  GameObject& top = b.element("Topo", root, {0, 1}, {0, 1}, {0, 0}, {0, 0});
  // The parent has no size and sits in the canvas's top-left corner, so here x grows to the right
  // and y is negative going down.
  hud.help = &b.button(top, "Submit", "?", {kMargin + B * 0.5f, -(kMargin + B * 0.5f)}, B, keysFor({"H"}, {"back"}));
  hud.nextHint = &b.button(top, "Proxima Dica", "DICA", {kMargin + B * 1.5f + kGap, -(kMargin + B * 0.5f)}, B,
                           keysFor({"N"}, {"x"}));
  // button() anchors to the parent's right edge; these two are moved to its left edge. Both edges
  // coincide while the parent has zero width, so the offsets keep their meaning.
  for (VirtualButton* v : {hud.help, hud.nextHint}) {
    auto* rt = v->gameObject().getComponent<platform::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
  }

  // The command panel, shown while help is held.
  GameObject& panel = b.element("Comandos", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1100, 560});
  auto& bg = panel.addComponent<platform::Image>();
  bg.color = Color(0.05f, 0.06f, 0.08f, 0.82f);
  bg.cornerRadius = 24;
  // Neither the panel nor its text takes touches, so a finger can still drag the camera through
  // them while help is held.
  bg.raycastTarget = false;
  GameObject& text = b.element("Comandos texto", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1020, 500});
  auto& t = text.addComponent<platform::Text>();
  platform::localize(t,
                     "Mover: joystick esquerdo (WASD)\nCâmera: arraste a tela ou o joystick direito (mouse)\n"
                     "PULAR (Espaço)   CORRER (Shift ou toque duplo no joystick)\nMIRAR (botão direito)   OMBRO (Q)\n"
                     "VOAR (F)   ENTRAR na moto (E)");
  t.fontSize = 40;
  t.alignment = platform::TextAlign::MiddleCenter;
  t.color = kLabel;
  t.raycastTarget = false;
  panel.setActive(false);
  hud.commands = &panel;
  return hud;
}

}  // namespace content
