/*
 * Sends pointers through the world's input and checks which element receives the down, drag, up
 * and click. A press goes to the topmost element under the pointer, or to a parent that handles
 * it, and the element that took the down keeps that pointer until it lifts. PointerLog components
 * count the events, while buttons show the same path through isPressed(), their tint and onClick.
 * Input is sent after a first frame has run over the finished scene.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFixture.hpp"

namespace platform::test {
namespace {

// Two 200 x 200 images overlapping around the screen centre (640, 360): "lower" is centred,
// "upper" is 50 units to the right, made later.
struct Overlap {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& lower = w.makeImage(canvas, "lower", {0.5f, 0.5f}, {0, 0}, {200, 200});
  GameObject& upper = w.makeImage(canvas, "upper", {0.5f, 0.5f}, {50, 0}, {200, 200});
  PointerLog& lowerLog = lower.addComponent<PointerLog>();
  PointerLog& upperLog = upper.addComponent<PointerLog>();
};

TEST(EventSystem, TheTopmostElementGetsThePointer) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the Overlap they are given.
    void (*setUp)(Overlap&);
    bool upperHit, lowerHit;
  };
  const Case cases[] = {
      {"the later sibling is on top", [](Overlap&) {}, true, false},
      {"no raycast target: the pointer passes through",
       [](Overlap& o) { o.upper.getComponent<Image>()->raycastTarget = false; }, false, true},
      {"an inactive element catches nothing", [](Overlap& o) { o.upper.setActive(false); }, false, true},
      {"a disabled image catches nothing", [](Overlap& o) { o.upper.getComponent<Image>()->setEnabled(false); }, false,
       true},
      {"a child draws after its parent, so it is on top",
       [](Overlap& o) { o.lower.transform().setParent(&o.upper.transform(), false); }, false, true},
      {"a canvas of lower sort order is below, though made later",
       [](Overlap& o) {
         GameObject& back = o.w.makeCanvas(-1, "back");
         o.upper.transform().setParent(&back.transform(), false);
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case keeps the counts at zero and stops one case's change from reaching
    // the next.
    Overlap o;
    c.setUp(o);
    o.w.frame();
    // "lower" spans x 540..740 and "upper" 590..790. As a child of "upper", "lower" is centred on
    // it at x 690, so the point is still inside both.
    o.w.tap(0, {700, 360});  // inside both
    EXPECT_EQ(o.upperLog.downs, c.upperHit ? 1 : 0);
    EXPECT_EQ(o.upperLog.clicks, c.upperHit ? 1 : 0);
    EXPECT_EQ(o.lowerLog.downs, c.lowerHit ? 1 : 0);
    EXPECT_EQ(o.lowerLog.clicks, c.lowerHit ? 1 : 0);
  }
}

TEST(EventSystem, OutsideEveryElementNothingIsHit) {
  Overlap o;
  o.w.frame();
  auto* es = o.w.world.service<EventSystem>();
  ASSERT_NE(es, nullptr);
  // The point is within the canvas but on neither image: a canvas by itself catches no pointer.
  EXPECT_EQ(es->raycast({10, 10}), nullptr);
  EXPECT_TRUE(es->isPointerOverUi({700, 360}));
  o.w.tap(0, {10, 10});
  EXPECT_EQ(o.upperLog.downs + o.lowerLog.downs, 0);
}

TEST(EventSystem, TwoFingersHoldTwoButtonsAtOnce) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& a = w.makeImage(canvas, "throttle", {0.5f, 0.5f}, {-300, 0}, {100, 100});
  GameObject& b = w.makeImage(canvas, "brake", {0.5f, 0.5f}, {300, 0}, {100, 100});
  Button& ba = a.addComponent<Button>();
  Button& bb = b.addComponent<Button>();
  int clicksA = 0, clicksB = 0;
  ba.onClick.addListener([&] { ++clicksA; });
  bb.onClick.addListener([&] { ++clicksB; });
  w.frame();

  // The buttons are centred at x 640 - 300 and 640 + 300, and each gets its own pointer id.
  w.down(0, {340, 360});
  w.down(1, {940, 360});
  w.frame();
  EXPECT_TRUE(ba.isPressed());
  EXPECT_TRUE(bb.isPressed());
  EXPECT_EQ(a.getComponent<Image>()->tint(), ba.colors.pressed);  // while held shows pressed

  w.up(0, {340, 360});
  w.frame();
  // Lifting pointer 0 ends the press of its own button and clicks it; the press held by pointer 1
  // must not be disturbed.
  EXPECT_FALSE(ba.isPressed());
  EXPECT_TRUE(bb.isPressed());
  EXPECT_EQ(a.getComponent<Image>()->tint(), ba.colors.normal);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);

  w.up(1, {940, 360});
  w.frame();
  EXPECT_FALSE(bb.isPressed());
  EXPECT_EQ(clicksB, 1);
}

TEST(EventSystem, ADragGoesToTheElementThatGotTheDownWithItsPointerId) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& pad = w.makeImage(canvas, "pad", {0.5f, 0.5f}, {0, 0}, {100, 100});
  // Anchored to the lower-left corner and 100 units in from it, this image is centred at (100,
  // 620) on screen, where the drag ends.
  GameObject& other = w.makeImage(canvas, "other", {0, 0}, {100, 100}, {100, 100});
  PointerLog& log = pad.addComponent<PointerLog>();
  PointerLog& otherLog = other.addComponent<PointerLog>();
  w.frame();

  w.down(7, {640, 360});
  w.frame();
  w.move(7, {660, 350});
  w.frame();
  w.move(7, {100, 620});  // over "other" now
  w.frame();
  w.frame();  // no movement, no drag
  w.up(7, {100, 620});
  w.frame();

  // Two of the frames after the press bring a movement; the idle frame and the lift at an
  // unchanged position add no drag.
  ASSERT_EQ(log.drags, 2);
  EXPECT_EQ(log.dragEvents[0].pointerId, 7);
  EXPECT_EQ(log.dragEvents[0].delta, Vec2(20, -10));
  EXPECT_EQ(log.dragEvents[0].pressPosition, Vec2(640, 360));
  EXPECT_EQ(log.dragEvents[1].position, Vec2(100, 620));
  // The delta counts from the previous position, not from the press: 100 - 660 = -560 and 620 -
  // 350 = 270, with y down.
  EXPECT_EQ(log.dragEvents[1].delta, Vec2(-560, 270));
  EXPECT_EQ(log.ups, 1);
  EXPECT_EQ(log.lastUp.pointerId, 7);
  EXPECT_EQ(log.clicks, 0);  // released elsewhere
  // "other" hears nothing although the pointer lifts over it, because the press began on "pad".
  EXPECT_EQ(otherLog.downs + otherLog.drags + otherLog.ups + otherLog.clicks, 0);
}

TEST(EventSystem, ALabelPassesItsPressToTheButtonBelowIt) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& button = w.makeImage(canvas, "button", {0.5f, 0.5f}, {0, 0}, {200, 80});
  Button& b = button.addComponent<Button>();
  GameObject& label = w.world.scene().createObject("label", &button);
  // The label covers the whole button, so it is the element that gets hit.
  label.addComponent<RectTransform>().stretch();
  label.addComponent<Text>().text = "Comprar";
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  w.frame();
  w.tap(-1, {640, 360});  // the mouse
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(w.world.service<EventSystem>()->raycast({640, 360}), nullptr);
  // raycast reports the label itself. Passing the press up to the Button is a separate step, so
  // callers must not expect the handling object from raycast.
  EXPECT_EQ(&w.world.service<EventSystem>()->raycast({640, 360})->gameObject(), &label);
}

TEST(EventSystem, ACancelledTouchLiftsWithoutAClick) {
  Overlap o;
  o.w.frame();
  o.w.down(2, {700, 360});
  o.w.frame();
  // The pointer is still over "upper", where an ordinary lift would click. Releasing all input
  // must send the up, so that nothing stays held, but no click.
  o.w.input.releaseAll();
  o.w.frame();
  EXPECT_EQ(o.upperLog.ups, 1);
  EXPECT_EQ(o.upperLog.clicks, 0);
}

TEST(EventSystem, ADisabledButtonNeitherClicksNorShowsPressed) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& g = w.makeImage(canvas, "b", {0.5f, 0.5f}, {0, 0}, {100, 100});
  Button& b = g.addComponent<Button>();
  b.interactable = false;
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  w.frame();
  w.down(0, {640, 360});
  w.frame();
  EXPECT_FALSE(b.isPressed());
  // The disabled tint stays even while a finger is down on the button.
  EXPECT_EQ(g.getComponent<Image>()->tint(), b.colors.disabled);
  w.up(0, {640, 360});
  w.frame();
  EXPECT_EQ(clicks, 0);
}

TEST(EventSystem, AnObjectDestroyedWhileHeldGetsNothingMore) {
  Overlap o;
  o.w.frame();
  o.w.down(0, {700, 360});
  o.w.frame();
  // upperLog belongs to the destroyed object, so it must not be read from here on; the checks use
  // lowerLog alone.
  o.w.world.scene().destroy(o.upper);
  o.w.frame();
  // (710, 360) lies inside "lower", which is now uncovered, yet a finger that was already down is
  // not handed over to it.
  o.w.move(0, {710, 360});
  o.w.up(0, {710, 360});
  o.w.frame();
  o.w.frame();
  EXPECT_EQ(o.lowerLog.downs + o.lowerLog.ups, 0);
}

}  // namespace
}  // namespace platform::test
