#pragma once
#include "platform/core/Screen.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RectTransform.hpp"

// Keeps the riding HUD's top-left row (the stunt tabs) clear of the advert banner, which the
// advertising SDK draws centred at the top of the screen (320 x 50 dp) in a scene that holds an
// advert manager. Where the row would run under it, the row and the column below it move down
// under the banner. The banner's size in canvas units follows the screen's width, height and
// density, so this is redone whenever the screen changes (a desktop window being resized).
class HudTopRow : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> row;     // anchored and pivoted at its top-left corner
  platform::Ref<platform::RectTransform> column;  // the same; it starts `gap` under the row
  float margin = 48.0f;                           // from the screen's top edge, canvas units
  float gap = 28.0f;                              // between the row, the banner and the column, units
  float referenceHeight = 1080.0f;                // the canvas's height in units
  // Whether the scene shows a top banner: found at start (the scene's advert manager).
  bool banner = false;

  // The row's top edge, in units down from the top of a canvas on `screen`.
  float rowTop(const platform::Screen& screen) const;
  // Places the row and the column for `screen`.
  void layOut(const platform::Screen& screen);

  void onStart() override;
  void onUpdate() override;

 private:
  platform::Screen laidOutFor_{0, 0, 0};
};
