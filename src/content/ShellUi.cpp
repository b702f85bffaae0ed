/*
 * Lays out menu screens in canvas units while keeping text and buttons at a readable, touchable
 * physical size. density() turns the screen's height and dpi into two ratios, and the sizing
 * methods use them to raise a requested size to its minimum or to place things round the advert
 * banner. The element builders then pass through those methods, so callers can give plain design
 * sizes.
 */
#include "content/ShellUi.hpp"


#include <algorithm>

#include "content/MenuUi.hpp"
#include "platform/ads/AdTypes.hpp"
#include "platform/core/Screen.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiElement.hpp"
#include "shell/VoltarCena.hpp"

namespace content::shellui {

using platform::GameObject;
using platform::Vec2;

namespace {
constexpr float kMinCapitalMm = 3.0f;
constexpr float kCapitalPerEm = 0.72f;  // DejaVu Sans: capital height over the em size
constexpr float kMinTargetMm = 9.5f;

// Screen pixels of one canvas unit, and pixels per millimetre.
void density(const platform::World& world, float& pixelsPerUnit, float& pixelsPerMm) {
  const platform::Screen* screen = world.service<platform::Screen>();
  // Without a screen, or with a zero height or dpi, the reference phone's values stand in, which
  // also keeps the divisions by pixelsPerUnit valid.
  const float height = screen && screen->height > 0 ? static_cast<float>(screen->height) : kReferenceHeight;
  const float dpi = screen && screen->dpi > 0 ? screen->dpi : 400.0f;
  pixelsPerUnit = height / kReferenceHeight;
  pixelsPerMm = dpi / 25.4f;
}
}  // namespace

Ui::Ui(platform::Scene& s, int sortOrder) : scene(s) {
  canvas = &scene.createObject("Canvas Menu");
  auto& c = canvas->addComponent<platform::Canvas>();
  c.referenceResolution = {2400.0f, kReferenceHeight};
  // Scales by height alone, which is what density() assumes. With any width in the mix, the
  // minimum sizes and banner positions would no longer match the canvas.
  c.matchWidthOrHeight = 1.0f;
  c.sortOrder = sortOrder;
}

float Ui::text(float units) const {
  float ppu, ppmm;
  density(scene.world(), ppu, ppmm);
  // Millimetres of capital height become em size, then pixels, then units. At 1080 pixels and 400
  // dpi this is 3 / 0.72 * 15.75 / 1, about 65.6, so a request for 40 gives 65.6 and one for 80
  // stays 80.
  return std::max(units, kMinCapitalMm / kCapitalPerEm * ppmm / ppu);
}

float Ui::target(float units) const {
  float ppu, ppmm;
  density(scene.world(), ppu, ppmm);
  return std::max(units, kMinTargetMm * ppmm / ppu);
}

float Ui::bannerHeight() const {
  float ppu, ppmm;
  density(scene.world(), ppu, ppmm);
  const platform::Screen* screen = scene.world().service<platform::Screen>();
  const float dp = platform::ads::pixelsPerDp(screen ? screen->dpi : 96.0f);
  return static_cast<float>(platform::ads::AdSize::banner().height) * dp / ppu;
}

float Ui::bannerLeft() const {
  float ppu, ppmm;
  density(scene.world(), ppu, ppmm);
  const platform::Screen* screen = scene.world().service<platform::Screen>();
  // The canvas width in units varies with the screen's shape: 1920 x 1080 pixels is 1920 units
  // wide, not 2400.
  const float width = screen && screen->width > 0 ? static_cast<float>(screen->width) / ppu : 2400.0f;
  const float dp = platform::ads::pixelsPerDp(screen ? screen->dpi : 96.0f);
  return (width - static_cast<float>(platform::ads::AdSize::banner().width) * dp / ppu) * 0.5f;
}

float Ui::topBarY(bool banner) const {
  // The bar keeps its place while its 600 units and a gap of 20 end before the banner. Otherwise
  // its centre goes below by the banner's height, the gap and half the bar's 120 units: a banner
  // 125 high gives -205.
  return !banner || 600.0f + 20.0f <= bannerLeft() ? -90.0f : -(bannerHeight() + 20.0f + 60.0f);
}

GameObject& Ui::element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 centre, Vec2 size) {
  return platform::uiElement(scene, parent, name, anchor, centre, size);
}

GameObject& Ui::panel(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 centre, Vec2 size,
                      platform::Color color) {
  GameObject& g = element(name, parent, anchor, centre, size);
  auto& img = g.addComponent<platform::Image>();
  img.color = color;
  img.cornerRadius = 24;
  return g;
}

platform::Text& Ui::label(GameObject& parent, const std::string& s, float fontUnits, platform::TextAlign align,
                          platform::Color color) {
  platform::Text& t = platform::uiLabel(scene, parent, s, text(fontUnits), align, 10);
  t.color = color;
  return t;
}

platform::Text& Ui::readout(GameObject& parent, float fontUnits, platform::TextAlign align, platform::Color color) {
  return label(parent, {}, fontUnits, align, color);
}

platform::Button& Ui::button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 centre, Vec2 size,
                             const std::string& s, std::function<void()> onClick, platform::Color color,
                             float fontUnits) {
  // The size may grow but the position stays as passed, so neighbouring buttons need spacing for
  // the minimum, about 150 units at 1080 pixels and 400 dpi.
  const float side = target(0);
  size = {std::max(size.x, side), std::max(size.y, side)};
  GameObject& g = panel(name, parent, anchor, centre, size, color);
  auto& b = g.addComponent<platform::Button>();
  b.colors.pressed = {0.7f, 0.7f, 0.7f, 1};
  b.onClick.addListener(std::move(onClick));
  platform::Text& caption = label(g, s, fontUnits > 0 ? fontUnits : std::min(size.y * 0.42f, 64.0f));
  caption.wordWrap = false;
  caption.shrinkToFit = true;
  return b;
}

platform::Button& Ui::backButton(float top) {
  // "VOLTAR" (and "VOLVER") is about 4.3 em wide: the button widens with a font grown to its
  // smallest readable size instead of breaking the word.
  const float font = text(40);
  const platform::Vec2 size{std::max(300.0f, font * 4.3f + 20.0f), target(120)};
  // The offset is to the button's centre from the top left corner, hence the half sizes; 40 is the
  // margin at the left.
  platform::GameObject& g = element("Voltar", *canvas, {0, 1}, {40 + size.x * 0.5f, -(top + size.y * 0.5f)}, size);
  platform::Scene* s = &scene;
  // Looks for the back key at the press, because the scene may add it after this button is built.
  // Capturing the scene and not `this` lets the Ui object go out of scope first.
  platform::Button& b = menuui::action(scene, g, "VOLTAR", [s] {
    if (VoltarCena* back = s->findObjectOfType<VoltarCena>()) back->Voltar();
  }, menuui::kButton, font);
  if (auto* caption = g.getComponentInChildren<platform::Text>()) caption->wordWrap = false;
  return b;
}

}  // namespace content::shellui
