#include <gtest/gtest.h>

#include "platform/ui/UiFixture.hpp"

namespace platform::test {
namespace {

void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(RectTransform, RectInScreenPixelsScalesWithTheScreen) {
  struct Case {
    const char* what;
    int screenW, screenH;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  const Case cases[] = {
      {"centred", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"twice the reference", 2560, 1440, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
       {1180, 670, 200, 100}},
      // 1920 x 720: width says 1.5, height 1; half way in log scale gives sqrt(1.5).
      {"wide screen", 1920, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
       {960 - 61.237f, 360 - 30.619f, 122.474f, 61.237f}},
      {"lower-right corner, y up", 1280, 720, {1, 0}, {1, 0}, {1, 0}, {-20, 30}, {200, 100}, {1060, 590, 200, 100}},
      {"upper-left corner", 1280, 720, {0, 1}, {0, 1}, {0, 1}, {50, -60}, {400, 300}, {50, 60, 400, 300}},
      // Stretched over the parent: sizeDelta is what the corners add to the anchors' span.
      {"stretched", 1280, 720, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 40, 1240, 660}},
      {"stretched across the top", 2560, 1440, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 2560, 160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld w(c.screenW, c.screenH);
    GameObject& canvas = w.makeCanvas();
    GameObject& e = w.world.scene().createObject("e", &canvas);
    RectTransform& rt = e.addComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    expectRect(rt.rect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

TEST(RectTransform, ChildrenLayOutInTheirParentsFrameAndScale) {
  UiWorld w(2560, 1440);  // two screen pixels per unit
  GameObject& canvas = w.makeCanvas();
  GameObject& panel = w.makeElement(canvas, "panel", {0, 1}, {50, -60}, {400, 300}, {0, 1});
  GameObject& child = w.makeElement(panel, "child", {0.5f, 0.5f}, {10, 20}, {40, 40});
  // Panel: x 100..900, y 120..720 on screen; its centre (500, 420); the child 20 px right, 40 up.
  expectRect(child.getComponent<RectTransform>()->rect(), 480, 340, 80, 80);

  // A scaled parent scales its children about its pivot.
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  expectRect(panel.getComponent<RectTransform>()->rect(), 100, 120, 400, 300);
  expectRect(child.getComponent<RectTransform>()->rect(), 300 + 10 - 20, 270 - 20 - 20, 40, 40);

  // An element under a plain object (no RectTransform) still lays out in the canvas.
  GameObject& group = w.world.scene().createObject("group", &canvas);
  GameObject& inGroup = w.makeElement(group, "inGroup", {0, 0}, {0, 0}, {10, 10}, {0, 0});
  expectRect(inGroup.getComponent<RectTransform>()->rect(), 0, 1420, 20, 20);
}

TEST(RectTransform, ScreenPointToLocalPointUsesThePivotAndYUp) {
  // A stick base with its pivot on its lower-right corner, at two screen pixels per unit: it
  // spans x 100..300, y 100..300 units from the canvas's lower-left corner.
  UiWorld w(2560, 1440);
  GameObject& canvas = w.makeCanvas();
  GameObject& base = w.makeElement(canvas, "base", {0, 0}, {300, 100}, {200, 200}, {1, 0});
  const RectTransform& rt = *base.getComponent<RectTransform>();
  expectRect(rt.rect(), 200, 840, 400, 400);
  expectRect(rt.localRect(), -200, 0, 200, 200);

  struct Case {
    Vec2 screen, local;
  };
  const Case cases[] = {
      {{400, 1040}, {-100, 100}},  // the centre
      {{200, 840}, {-200, 200}},   // upper-left corner
      {{600, 1240}, {0, 0}},       // the pivot
      {{700, 1340}, {50, -50}},    // outside: still converted
  };
  for (const Case& c : cases) {
    Vec2 local{999, 999};
    ASSERT_TRUE(rt.screenPointToLocalPoint(c.screen, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3f);
    EXPECT_NEAR(local.y, c.local.y, 1e-3f);
    const Vec2 back = rt.localPointToScreenPoint(local);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }

  // An element scaled to nothing has no frame to convert into.
  base.transform().setLocalScale({0, 0, 1});
  Vec2 local{7, 7};
  EXPECT_FALSE(rt.screenPointToLocalPoint({400, 1040}, local));
  EXPECT_EQ(local, Vec2(7, 7));
}

TEST(RectTransform, OffsetsAndStretchKeepThePivot) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& e = w.world.scene().createObject("e", &canvas);
  RectTransform& rt = e.addComponent<RectTransform>();
  rt.pivot = {0, 1};
  rt.setAnchors({0, 0}, {1, 1}).setOffsets({10, 20}, {-30, -40});
  expectRect(rt.rect(), 10, 40, 1240, 660);
  rt.stretch(5);
  expectRect(rt.rect(), 5, 5, 1270, 710);
}

}  // namespace
}  // namespace platform::test
