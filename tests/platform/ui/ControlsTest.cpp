/*
 * Builds small interfaces inside a UiWorld, taps them in screen pixels and checks the controls'
 * state, the values their listeners receive and the items that reach the recording canvas. The
 * dropdown tests run a frame between the tap that opens the list and the tap or drawing check that
 * needs its rows. Expected positions come from the 1280 x 720 screen, where one canvas unit is one
 * pixel and y grows downwards.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/DropdownItem.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiFixture.hpp"

namespace platform::test {
namespace {

// A 300 x 60 dropdown at the screen centre (x 490..790, y 330..390) with a caption.
struct DropdownScene {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& object = w.makeImage(canvas, "Som", {0.5f, 0.5f}, {0, 0}, {300, 60});
  Dropdown& dropdown = object.addComponent<Dropdown>();
  Text* caption = nullptr;
  std::vector<int> changes;

  // The listener is attached after the options, so changes records what the test itself does. It
  // captures this, and the scene's references point into its own world, so a DropdownScene has to
  // stay where it was built.
  DropdownScene() {
    GameObject& label = w.world.scene().createObject("Label", &object);
    label.addComponent<RectTransform>().stretch();
    caption = &label.addComponent<Text>();
    dropdown.addOptions({"Ligado", "Desligado", "Baixo"});
    dropdown.onValueChanged.addListener([this](int v) { changes.push_back(v); });
    w.frame();
  }
  // The centre of option i's row in the open list (below the dropdown, 60 px per row).
  Vec2 row(int i) const { return {640, 390 + 30 + 60.0f * float(i)}; }
};

TEST(Dropdown, ChoosingAnotherOptionFiresOnce) {
  DropdownScene d;
  // Nothing in the scene writes the label's text: the dropdown fills the Text on its child with
  // option 0.
  EXPECT_EQ(d.caption->text, "Ligado");
  d.w.tap(0, {640, 360});
  ASSERT_TRUE(d.dropdown.isExpanded());
  d.w.frame();  // the list's elements join the frame
  // row(2) is (640, 540): 390 for the dropdown's lower edge, 30 to the middle of a row and two
  // rows of 60.
  d.w.tap(0, d.row(2));
  EXPECT_EQ(d.dropdown.value(), 2);
  EXPECT_EQ(d.changes, std::vector<int>{2});
  EXPECT_EQ(d.caption->text, "Baixo");
  EXPECT_FALSE(d.dropdown.isExpanded());

  // The same option again changes nothing.
  d.w.tap(0, {640, 360});
  d.w.frame();
  d.w.tap(0, d.row(2));
  EXPECT_EQ(d.changes.size(), 1u);

  // Setting values from code: clamped to the options, one event per change.
  d.dropdown.setValue(7);
  // 7 is clamped to 2, the last of three options, which is already the value, so no event is
  // added.
  EXPECT_EQ(d.changes.size(), 1u);
  d.dropdown.setValue(1);
  d.dropdown.setValueWithoutNotify(0);
  // setValue(1) adds the second entry; the silent change to 0 leaves no entry but still updates
  // the caption.
  EXPECT_EQ(d.changes, (std::vector<int>{2, 1}));
  EXPECT_EQ(d.caption->text, "Ligado");
}

TEST(Dropdown, TheOpenListDrawsOverTheCanvasAndMarksTheValue) {
  DropdownScene d;
  d.dropdown.setValueWithoutNotify(1);
  d.w.tap(0, {640, 360});
  d.w.frame();
  std::vector<std::string> texts;
  for (const auto& item : d.w.canvas2d.items)
    if (item.kind == RecordingCanvas::Item::Kind::Text) texts.push_back(item.text);
  // The first text is the caption showing option 1; the other three are the rows, drawn after it
  // because the list lies on top.
  EXPECT_EQ(texts, (std::vector<std::string>{"Desligado", "Ligado", "Desligado", "Baixo"}));
  int selectedRows = 0;
  for (const auto& item : d.w.canvas2d.items)
    if (item.kind == RecordingCanvas::Item::Kind::Rect && item.color == d.dropdown.selectedItemColor) {
      ++selectedRows;
      EXPECT_NEAR(item.rect.y, 390 + 60, 0.01f);  // the second row
    }
  EXPECT_EQ(selectedRows, 1);
}

TEST(Dropdown, AClickBesideTheListClosesItUnchanged) {
  DropdownScene d;
  d.w.tap(0, {640, 360});
  d.w.frame();
  // The point is outside both the dropdown (x 490..790, y 330..390) and its three rows, which end
  // at y 570.
  d.w.tap(0, {50, 50});
  EXPECT_FALSE(d.dropdown.isExpanded());
  d.w.frame();
  EXPECT_TRUE(d.changes.empty());
  EXPECT_EQ(d.w.world.scene().find("Dropdown List"), nullptr);
}

TEST(Dropdown, ANearlyFullScreenBelowOpensTheListAbove) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  // Below the dropdown 10 px of the 720 remain, while two rows need 120, so the list has to open
  // upwards.
  GameObject& object = w.makeImage(canvas, "d", {0.5f, 0}, {0, 40}, {300, 60});  // y 650..710 on screen
  Dropdown& dropdown = object.addComponent<Dropdown>();
  dropdown.addOptions({"a", "b"});
  int changes = 0;
  dropdown.onValueChanged.addListener([&](int) { ++changes; });
  w.frame();
  w.tap(0, {640, 680});
  w.frame();
  // The list covers y 530..650, which puts the middle of its second row at 530 + 90 = 620.
  w.tap(0, {640, 650 - 120 + 90});  // the second row of a list that ends at the dropdown's top
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_EQ(changes, 1);
}

TEST(Dropdown, ACopyOfAnOpenDropdownStartsClosed) {
  DropdownScene d;
  d.w.tap(0, {640, 360});
  ASSERT_TRUE(d.dropdown.isExpanded());
  // The copy is taken while the list is open: it must bring the three options along but not the
  // open state, and the original must stay open.
  GameObject& copy = d.w.world.scene().instantiate(d.object, &d.canvas.transform());
  Dropdown* c = copy.getComponent<Dropdown>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isExpanded());
  EXPECT_EQ(c->options.size(), 3u);
  EXPECT_TRUE(d.dropdown.isExpanded());
}

TEST(Toggle, AClickFlipsItAndShowsTheCheckMark) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  GameObject& g = w.makeImage(canvas, "sombra", {0.5f, 0.5f}, {0, 0}, {60, 60});
  // The mark covers the centre that the test taps, so the press has to reach the Toggle on the
  // mark's parent.
  GameObject& mark = w.makeImage(g, "check", {0.5f, 0.5f}, {0, 0}, {40, 40});
  Toggle& t = g.addComponent<Toggle>();
  t.graphic = mark.getComponent<Image>();
  std::vector<bool> changes;
  t.onValueChanged.addListener([&](bool on) { changes.push_back(on); });
  w.frame();
  EXPECT_TRUE(t.isOn());
  w.tap(0, {640, 360});
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(mark.getComponent<Image>()->enabled());
  w.tap(0, {640, 360});
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(mark.getComponent<Image>()->enabled());
  // The toggle is already on, so this call adds no third entry to changes.
  t.setIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(Button, PressFromCodeCallsEveryListenerAndRemovedOnesNoMore) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  Button& b = w.makeImage(canvas, "b", {0.5f, 0.5f}, {0, 0}, {60, 60}).addComponent<Button>();
  w.frame();
  int first = 0, second = 0;
  // addListener returns the handle that removeListener needs. The first press reaches both
  // listeners, the second just the one still attached, hence 1 and 2.
  const int h = b.onClick.addListener([&] { ++first; });
  b.onClick.addListener([&] { ++second; });
  b.press();
  b.onClick.removeListener(h);
  b.press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace platform::test
