#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Subsystem.hpp"
#include "platform/ui/GuiStyle.hpp"

namespace platform {

class World;

// The immediate-mode GUI: components call it from onGui (world().ensure<ImmediateGui>()), and
// each call draws at once through the world's Canvas2D, over the frame and the canvases.
// Rectangles are screen pixels from the top-left corner. What the last GUI pass drew stays
// readable in commands() until the next pass begins (also headless, where nothing is drawn).
class ImmediateGui : public Subsystem {
 public:
  explicit ImmediateGui(World& world) : world_(world) {}

  // Multiplies the colour of everything drawn after it is set; white again at each pass.
  Color color = Color::white();

  void label(const Rect& r, std::string_view utf8, const GuiStyle& style = {});
  // The texture stretched over r.
  void drawTexture(const Rect& r, const Texture& texture);

  struct Command {
    enum class Kind { Label, Texture } kind = Kind::Label;
    Rect rect;
    std::string text;
    GuiStyle style;
    Color color;  // the colour drawn (the style's or white, times `color`)
    const Texture* texture = nullptr;
  };
  const std::vector<Command>& commands() const { return commands_; }

  void guiBegin() override;

 private:
  World& world_;
  std::vector<Command> commands_;
};

}  // namespace platform
