/*
 * Keeps lines of text under string keys and draws them as a stack of boxes from the top of the
 * screen at the end of the GUI pass. Setting a known key replaces its text in place, so the line
 * keeps its position; a new key goes to the bottom. A line is drawn on each pass until clear
 * removes it.
 */
#include "platform/ui/Notices.hpp"

#include <algorithm>

#include "platform/render/Canvas2D.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/TextLayout.hpp"

namespace platform {

namespace {
constexpr float kFontSize = 22;   // pixels
constexpr float kMargin = 8;      // pixels around and between lines
}  // namespace

Notices& Notices::of(World& world) { return world.ensure<Notices>(); }

void Notices::set(std::string_view key, std::string_view text) {
  for (Line& l : lines_)
    if (l.key == key) {
      l.text = std::string(text);
      return;
    }
  lines_.push_back({std::string(key), std::string(text)});
}

void Notices::clear(std::string_view key) {
  std::erase_if(lines_, [&](const Line& l) { return l.key == key; });
}

std::vector<std::string> Notices::lines() const {
  std::vector<std::string> out;
  for (const Line& l : lines_) out.push_back(l.text);
  return out;
}

void Notices::guiEnd() {
  Canvas2D* canvas = world_.service<Canvas2D>();
  if (!canvas || lines_.empty()) return;
  const Vec2 screen = canvas->screenSize();
  const float width = std::max(0.0f, screen.x - 2 * kMargin);
  float y = kMargin;
  for (const Line& l : lines_) {
    const auto wrapped = TextLayout::lines(*canvas, l.text, kFontSize, width - 2 * kMargin, true);
    // An empty wrap result still counts as one line. Two lines of height 26 give a box of 2 * 26 +
    // 8 = 60, and the next box starts 68 lower.
    const float h = TextLayout::lineHeight(*canvas, kFontSize) * float(std::max<size_t>(1, wrapped.size())) + kMargin;
    const Rect box{kMargin, y, width, h};
    canvas->drawRect(box, Color(0.55f, 0.08f, 0.05f, 0.88f), nullptr, 6);
    TextLayout::draw(*canvas, l.text, box, kFontSize, Color(1, 0.95f, 0.85f, 1), TextAlign::MiddleCenter, true);
    y += h + kMargin;
  }
}

}  // namespace platform
