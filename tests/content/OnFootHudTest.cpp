// The on-foot controls at phone size: every touch target a fingertip wide at the screen's
// density, on screen, and clear of the middle where the character stands.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/OnFootHud.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

// Builds a fresh world for each phone, lays out the HUD with one frame and measures each raycast
// target's rect in screen pixels.
TEST(OnFootHud, TouchTargetsAreFingerSizedOnScreenAndClearOfTheCharacter) {
  struct Phone {
    int w, h;
    float dpi;
  };
  for (Phone p : {Phone{2400, 1080, 400}, Phone{1280, 720, 96}, Phone{1600, 720, 320}, Phone{3200, 1440, 560}}) {
    SCOPED_TRACE(testing::Message() << p.w << "x" << p.h << " @" << p.dpi);
    // The registry is static and outlives the world, so it is emptied before each build and once
    // more at the end.
    VirtualInputRegistry::clear();
    platform::Screen screen{p.w, p.h, p.dpi};
    platform::World world;
    world.provide(&screen);
    world.ensure<platform::Input>();
    content::OnFootHud hud = content::buildOnFootHud(world.scene());
    hud.enterButton->setActive(true);
    hud.commands->setActive(false);
    world.frame(0.0f);
    // Nine millimetres in pixels: at 400 dpi 9 / 25.4 * 400 is about 142, at 96 dpi about 34.
    const float minPx = 9.0f / 25.4f * p.dpi;
    // On the 2400x1080 phone this box spans x 912 to 1488 and y 216 to 810.
    const platform::Rect middle{p.w * 0.38f, p.h * 0.2f, p.w * 0.24f, p.h * 0.55f};
    for (platform::Graphic* g : platform::Canvas::graphicsInDrawOrder(world)) {
      if (!g->raycastTarget) continue;
      const platform::Rect r = g->rectTransform()->rect();
      SCOPED_TRACE(g->gameObject().name);
      EXPECT_GE(std::min(r.width, r.height), minPx);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, p.w);
      EXPECT_LE(r.y + r.height, p.h);
      // Two rects overlap only if they do so on both axes; the strict comparisons let a target
      // touch the box's edge.
      EXPECT_FALSE(r.x < middle.x + middle.width && middle.x < r.x + r.width && r.y < middle.y + middle.height &&
                   middle.y < r.y + r.height);
    }
    world.withdraw(&screen);
  }
  VirtualInputRegistry::clear();
}

}  // namespace
