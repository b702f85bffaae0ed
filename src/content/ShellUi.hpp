#pragma once
#include <functional>
#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace content::shellui {

// The menu screens are laid out for the reference phone held in landscape, 2400 x 1080 units
// at 400 dpi (one unit a pixel there); the canvas follows the screen's height. Sizes below are
// in those units and grow on screens where they would come out smaller than their physical
// minimum: text 3 mm for its capital letters, touch targets 9.5 mm.
inline constexpr float kReferenceHeight = 1080.0f;
inline constexpr platform::Color kPanel{0.05f, 0.06f, 0.08f, 0.72f};
inline constexpr platform::Color kAccent{0.98f, 0.72f, 0.1f, 1.0f};
inline constexpr platform::Color kText{1, 1, 1, 1};

struct Ui {
  platform::Scene& scene;
  platform::GameObject* canvas = nullptr;

  // A canvas for the screen, drawn over the 3D view.
  explicit Ui(platform::Scene& scene, int sortOrder = 5);

  // Font size (em) in units: `units`, or more when capitals would be under 3 mm.
  float text(float units) const;
  // A touch target's side in units: `units`, or more when it would be under 9.5 mm.
  float target(float units) const;
  // The height in units of the advert banner along the top of the screen (50 dp on this screen).
  float bannerHeight() const;
  // The banner's left edge in units from the screen's left (it is centred).
  float bannerLeft() const;
  // The centre of the top bar (the title at the left, the wallet at the right, 120 units tall and
  // reaching 600 units in from either side) as an offset from the screen's top edge, in units
  // (negative, down): 90 down, or, on a screen
  // with the advert banner (`banner`), under it where it would reach them, as on a dense 16:9
  // phone where the banner is half the screen wide.
  float topBarY(bool banner) const;

  platform::GameObject& element(const std::string& name, platform::GameObject& parent, platform::Vec2 anchor,
                                platform::Vec2 centre, platform::Vec2 size);
  platform::GameObject& panel(const std::string& name, platform::GameObject& parent, platform::Vec2 anchor,
                              platform::Vec2 centre, platform::Vec2 size, platform::Color color = kPanel);
  platform::Text& label(platform::GameObject& parent, const std::string& text, float fontUnits,
                        platform::TextAlign align = platform::TextAlign::MiddleCenter, platform::Color color = kText);
  // A label whose text the game fills in (a wallet, an item's name).
  platform::Text& readout(platform::GameObject& parent, float fontUnits,
                          platform::TextAlign align = platform::TextAlign::MiddleCenter, platform::Color color = kText);
  // A labelled button that calls `onClick`; its size grows to a touch target's minimum.
  platform::Button& button(const std::string& name, platform::GameObject& parent, platform::Vec2 anchor,
                           platform::Vec2 centre, platform::Vec2 size, const std::string& text,
                           std::function<void()> onClick, platform::Color color = {0.16f, 0.18f, 0.22f, 0.92f},
                           float fontUnits = 0);
  // The screen's VOLTAR, in the menu screens' look, at the left edge with its top `top` units
  // below the screen's top: it leaves the way the back key does (the scene's VoltarCena).
  platform::Button& backButton(float top);
};

}  // namespace content::shellui
