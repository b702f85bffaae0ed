/*
 * Builds the widgets of the menu screens by adding platform components to game objects. A caller
 * makes a canvas, places elements or fills under it, and hands those objects to the functions that
 * turn them into panels, labels, buttons or dropdowns. Buttons and dropdowns get their background
 * through panel, so the object passed to them should not already carry an Image. The returned
 * references let the caller adjust the widget afterwards; nothing is remembered between calls.
 */
#include "content/MenuUi.hpp"

#include "platform/core/Screen.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/i18n/LocalizedOptions.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiElement.hpp"
#include "platform/scene/World.hpp"

namespace menuui {

using platform::GameObject;

float target(const platform::Scene& scene, float units) {
  // On a 400 dpi screen 1080 pixels high, 9.5 mm is 9.5 / 25.4 * 400, about 150 pixels and as many
  // canvas units.
  constexpr float kMinTargetMm = 9.5f;
  return platform::touchTargetUnits(scene.world().service<platform::Screen>(), units, kMinTargetMm);
}

GameObject& canvas(platform::Scene& scene, const std::string& name, bool backdrop, int sortOrder) {
  GameObject& g = scene.createObject(name);
  auto& c = g.addComponent<platform::Canvas>();
  c.referenceResolution = {1920, 1080};
  // At 1 the scale comes from the height alone: on a 2400 x 1080 screen a unit is one pixel and
  // the canvas is 2400 units wide.
  c.matchWidthOrHeight = 1.0f;
  c.sortOrder = sortOrder;
  if (backdrop) {
    GameObject& b = fill(scene, g, "Fundo");
    // The backdrop spans the canvas, so it must not take the touches itself.
    panel(b, kBackdrop, 0).raycastTarget = false;
  }
  return g;
}

GameObject& element(platform::Scene& scene, GameObject& parent, const std::string& name, platform::Vec2 anchor,
                    platform::Vec2 centre, platform::Vec2 size) {
  return platform::uiElement(scene, parent, name, anchor, centre, size);
}

GameObject& fill(platform::Scene& scene, GameObject& parent, const std::string& name, float inset) {
  GameObject& g = scene.createObject(name, &parent);
  g.addComponent<platform::RectTransform>().stretch(inset);
  return g;
}

platform::Image& panel(GameObject& g, platform::Color color, float corner) {
  auto& img = g.addComponent<platform::Image>();
  img.color = color;
  img.cornerRadius = corner;
  return img;
}

platform::Text& plainLabel(platform::Scene& scene, GameObject& g, const std::string& text, float fontSize,
                           platform::TextAlign align) {
  platform::Text& label = platform::uiLabel(scene, g, {}, fontSize, align, 8);
  // Written straight to the label, past the translation, so numbers and names appear as given.
  label.text = text;
  label.color = kTextColor;
  return label;
}

platform::Text& caption(platform::Scene& scene, GameObject& g, const std::string& msgid, float fontSize,
                      platform::TextAlign align, platform::Color color) {
  platform::Text& t = platform::uiLabel(scene, g, msgid, fontSize, align, 8);
  t.color = color;
  return t;
}

platform::Button& action(platform::Scene& scene, GameObject& g, const std::string& msgid, std::function<void()> onClick,
                         platform::Color color, float fontSize) {
  panel(g, color, 22);
  auto& b = g.addComponent<platform::Button>();
  b.colors.pressed = {0.75f, 0.75f, 0.75f, 1};
  // An empty function is not registered, since calling one would throw.
  if (onClick) b.onClick.addListener(std::move(onClick));
  // Translations differ in length, so a long one shrinks instead of leaving the button.
  caption(scene, g, msgid, fontSize).shrinkToFit = true;
  return b;
}

platform::Dropdown& dropdown(platform::Scene& scene, GameObject& g, const std::vector<std::string>& msgids,
                             float fontSize) {
  panel(g, kButton, 18);
  // Inside this function the name caption means this label, not the function above.
  platform::Text& caption = plainLabel(scene, g, "", fontSize);
  auto& d = g.addComponent<platform::Dropdown>();
  d.captionText = &caption;
  d.fontSize = fontSize;
  std::vector<std::string> texts;
  for (const std::string& m : msgids) texts.push_back(platform::tr(m));
  d.addOptions(texts);
  // The texts above are in the current language only; the msgids are kept, in the same order, so
  // that the options can be translated again.
  if (!msgids.empty()) g.addComponent<platform::LocalizedOptions>().msgids = msgids;
  return d;
}

}  // namespace menuui
