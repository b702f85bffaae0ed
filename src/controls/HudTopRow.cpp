/*
 * Compares the row's right edge with the left edge of a centred banner, in canvas units, and
 * lowers the row if they would meet. onStart must look for the advert manager before the first
 * layout, because rowTop reads the result.
 */
#include "controls/HudTopRow.hpp"

#include <algorithm>

#include "ads/AdManager.hpp"
#include "platform/ads/AdTypes.hpp"
#include "platform/scene/World.hpp"

float HudTopRow::rowTop(const platform::Screen& screen) const {
  const platform::RectTransform* r = row.get();
  if (!r || !banner || screen.width <= 0 || screen.height <= 0) return margin;
  const float unitsPerPixel = referenceHeight / static_cast<float>(screen.height);
  const float canvasWidth = static_cast<float>(screen.width) * unitsPerPixel;
  const platform::ads::AdSize banner = platform::ads::AdSize::banner();
  const float dp = platform::ads::pixelsPerDp(screen.dpi) * unitsPerPixel;
  const float bannerLeft = (canvasWidth - static_cast<float>(banner.width) * dp) * 0.5f;
  const float rowRight = r->anchoredPosition.x + r->sizeDelta.x;
  // On a 1920 x 1080 screen at one pixel per dp the banner starts at 800, so with a gap of 28 a
  // row ending at 772 or less stays at the margin.
  if (rowRight + gap <= bannerLeft) return margin;
  return std::max(margin, static_cast<float>(banner.height) * dp + gap);
}

void HudTopRow::layOut(const platform::Screen& screen) {
  const float top = rowTop(screen);
  if (auto* r = row.get()) {
    r->anchoredPosition.y = -top;
    if (auto* c = column.get()) c->anchoredPosition.y = -(top + r->sizeDelta.y + gap);
  }
  laidOutFor_ = screen;
}

void HudTopRow::onStart() {
  banner = gameObject().scene().findObjectOfType<AdManager>(true) != nullptr;
  if (const platform::Screen* screen = world().service<platform::Screen>()) layOut(*screen);
}

void HudTopRow::onUpdate() {
  const platform::Screen* screen = world().service<platform::Screen>();
  if (!screen) return;
  if (screen->width != laidOutFor_.width || screen->height != laidOutFor_.height || screen->dpi != laidOutFor_.dpi)
    layOut(*screen);
}
