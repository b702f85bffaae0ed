/*
 * Each call does two things: it draws at once if the world has a Canvas2D, and it appends a
 * Command recording the request. guiBegin empties that record and resets the colour, so it has to
 * run before the first call of a pass.
 */
#include "platform/ui/ImmediateGui.hpp"

#include "platform/scene/World.hpp"
#include "platform/ui/TextLayout.hpp"

namespace platform {

namespace {
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ImmediateGui::guiBegin() {
  commands_.clear();
  color = Color::white();
}

void ImmediateGui::label(const Rect& r, std::string_view utf8, const GuiStyle& style) {
  Command c;
  c.kind = Command::Kind::Label;
  c.rect = r;
  c.text = std::string(utf8);
  c.style = style;
  c.color = times(style.textColor, color);
  if (Canvas2D* canvas = world_.service<Canvas2D>())
    TextLayout::draw(*canvas, utf8, r, style.fontSize, c.color, style.alignment, style.wordWrap);
  commands_.push_back(std::move(c));
}

void ImmediateGui::drawTexture(const Rect& r, const Texture& texture) {
  Command c;
  c.kind = Command::Kind::Texture;
  c.rect = r;
  c.color = color;
  // Only the address is kept, so the texture must outlive the record for whoever reads it.
  c.texture = &texture;
  if (Canvas2D* canvas = world_.service<Canvas2D>(); canvas && color.a > 0) canvas->drawRect(r, color, &texture, 0);
  commands_.push_back(std::move(c));
}

}  // namespace platform
