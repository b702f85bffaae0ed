#pragma once
#include <functional>
#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The look shared by the menu screens (loading, menu, maps, settings): a 1920 x 1080 canvas
// that follows the screen's height, dark panels, bright buttons with translated labels.
namespace menuui {

inline constexpr platform::Color kBackdrop{0.07f, 0.09f, 0.13f, 1};
inline constexpr platform::Color kPanel{0.12f, 0.15f, 0.21f, 0.96f};
inline constexpr platform::Color kAccent{0.98f, 0.62f, 0.09f, 1};
inline constexpr platform::Color kButton{0.22f, 0.27f, 0.36f, 1};
inline constexpr platform::Color kTextColor{0.95f, 0.96f, 0.98f, 1};
inline constexpr platform::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
// Buttons are at least this tall, in canvas units (9.5 mm on a 400 dpi phone of 1080 pixels).
inline constexpr float kButtonHeight = 150.0f;

// A touch target's side in canvas units: `units`, or more where this screen's density would make
// it smaller than a fingertip (9.5 mm).
float target(const platform::Scene& scene, float units);

// The screen's canvas, with a full-screen backdrop when `backdrop` is set.
platform::GameObject& canvas(platform::Scene& scene, const std::string& name, bool backdrop = true,
                             int sortOrder = 0);
// An element centred at `centre` from `anchor` (0..1 of the parent, y up), `size` units.
platform::GameObject& element(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                              platform::Vec2 anchor, platform::Vec2 centre, platform::Vec2 size);
// An element filling its parent, inset by `inset` units.
platform::GameObject& fill(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                           float inset = 0);
platform::Image& panel(platform::GameObject& g, platform::Color color = kPanel, float corner = 24);
// A label filling `g` showing `msgid` in the player's language (it follows language changes).
platform::Text& caption(platform::Scene& scene, platform::GameObject& g, const std::string& msgid, float fontSize,
                      platform::TextAlign align = platform::TextAlign::MiddleCenter,
                      platform::Color color = kTextColor);
// A label whose text the game sets (numbers, names): not translated.
platform::Text& plainLabel(platform::Scene& scene, platform::GameObject& g, const std::string& text, float fontSize,
                           platform::TextAlign align = platform::TextAlign::MiddleCenter);
// A button with a translated label; `onClick` runs when it is clicked.
platform::Button& action(platform::Scene& scene, platform::GameObject& g, const std::string& msgid,
                         std::function<void()> onClick, platform::Color color = kButton, float fontSize = 44);
// A dropdown with translated options and its caption.
platform::Dropdown& dropdown(platform::Scene& scene, platform::GameObject& g, const std::vector<std::string>& msgids,
                             float fontSize = 38);

}  // namespace menuui
