/*
 * Checks what a frame sends to the recording canvas: the order of items, their pixel sizes,
 * colours and text, first for scene elements and then for the immediate-mode pass. Each drawing
 * test sets up its objects, runs a frame and reads canvas2d.items, which holds the items of the
 * latest frame in drawing order. TextLayout is tested directly against a RecordingCanvas, whose
 * characters are half the pixel size wide, so line breaks can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImmediateGui.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiFixture.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform::test {
namespace {

using Kind = RecordingCanvas::Item::Kind;

// Turns the recorded items into names by their colour, keeping the drawing order. Items of an
// unlisted colour are skipped, and a colour listed twice would name one item twice, so a test must
// give each element its own colour.
std::vector<std::string> drawnNames(const UiWorld& w, const std::vector<std::pair<Color, std::string>>& byColor) {
  std::vector<std::string> out;
  for (const auto& item : w.canvas2d.items)
    for (const auto& [c, name] : byColor)
      if (item.color == c) out.push_back(name);
  return out;
}

TEST(UiDrawing, CanvasesInSortOrderParentsBeforeChildren) {
  UiWorld w;
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1}, cyan{0, 1, 1, 1};
  // The canvas that must be drawn last is made first, so creation order alone would give the wrong
  // result.
  GameObject& top = w.makeCanvas(10, "top");
  GameObject& bottom = w.makeCanvas(-1, "bottom");
  GameObject& parent = w.makeImage(top, "parent", {0.5f, 0.5f}, {0, 0}, {100, 100}, red);
  w.makeImage(parent, "child", {0.5f, 0.5f}, {0, 0}, {50, 50}, green);
  w.makeImage(top, "sibling", {0.5f, 0.5f}, {0, 0}, {50, 50}, blue);
  w.makeImage(bottom, "back", {0.5f, 0.5f}, {0, 0}, {50, 50}, grey);
  GameObject& hidden = w.makeImage(top, "hidden", {0.5f, 0.5f}, {0, 0}, {50, 50}, cyan);
  hidden.setActive(false);
  w.frame();
  const std::vector<std::pair<Color, std::string>> names{
      {red, "parent"}, {green, "child"}, {blue, "sibling"}, {grey, "back"}, {cyan, "hidden"}};
  // Order -1 comes before 10, and within the top canvas the parent's child is drawn before the
  // parent's sibling. The inactive image is neither drawn nor counted, which leaves four of the
  // five.
  EXPECT_EQ(drawnNames(w, names), (std::vector<std::string>{"back", "parent", "child", "sibling"}));
  EXPECT_EQ(w.world.service<UiSystem>()->drawnLastFrame(), 4);

  // A deactivated canvas draws nothing.
  top.setActive(false);
  w.frame();
  EXPECT_EQ(drawnNames(w, names), (std::vector<std::string>{"back"}));
}

TEST(UiDrawing, SizesScaleWithTheCanvasAndTintsShowPresses) {
  // This screen is twice the 1280 x 720 reference, so each unit is two pixels: width 200 becomes
  // 400, corner radius 12 becomes 24 and font size 20 becomes 40.
  UiWorld w(2560, 1440);
  GameObject& canvas = w.makeCanvas();
  GameObject& g = w.makeImage(canvas, "button", {0.5f, 0.5f}, {0, 0}, {200, 80}, Color{1, 1, 1, 1});
  g.getComponent<Image>()->cornerRadius = 12;
  Button& b = g.addComponent<Button>();
  GameObject& label = w.world.scene().createObject("label", &g);
  label.addComponent<RectTransform>().stretch();
  Text& t = label.addComponent<Text>();
  t.text = "KM 42";
  t.fontSize = 20;
  t.color = Color::black();
  t.alignment = TextAlign::MiddleCenter;
  w.frame();
  // The button's image is item 0 and its child label item 1, since parents are drawn first. The
  // assertion stops the test before a missing item could be indexed.
  ASSERT_EQ(w.canvas2d.items.size(), 2u);
  const auto& rect = w.canvas2d.items[0];
  EXPECT_EQ(rect.kind, Kind::Rect);
  EXPECT_NEAR(rect.rect.width, 400, 1e-3f);
  EXPECT_NEAR(rect.radius, 24, 1e-3f);
  const auto& text = w.canvas2d.items[1];
  EXPECT_EQ(text.kind, Kind::Text);
  EXPECT_EQ(text.text, "KM 42");
  EXPECT_NEAR(text.pixelSize, 40, 1e-3f);
  EXPECT_EQ(text.align, TextAlign::MiddleCenter);
  // One line of 1.25 x 40 px, centred in the 160 px tall button.
  EXPECT_NEAR(text.rect.y, 720 - 80 + (160 - 50) / 2.0f, 1e-3f);
  EXPECT_NEAR(text.rect.height, 50, 1e-3f);

  // The finger stays down, so the frame shows the held state. The image is white, and its drawn
  // colour equals the pressed tint. Items are indexed afresh from here on because the new frame
  // replaces those that rect and text referred to.
  w.down(0, {1280, 720});
  w.frame();
  EXPECT_EQ(w.canvas2d.items[0].color, b.colors.pressed);
  // Game code sets the readout's text and colour; the next frame shows them.
  t.text = "KM 43";
  t.color = Color::red();
  w.frame();
  EXPECT_EQ(w.canvas2d.items[1].text, "KM 43");
  EXPECT_EQ(w.canvas2d.items[1].color, Color::red());
}

TEST(UiDrawing, ACaptionTooWideForItsButtonShrinksToFitWhenAskedTo) {
  struct Case {
    const char* text;
    bool shrink;
    float pixelSize;  // the recording canvas measures half the pixel size per character
  };
  // A 100 px wide label at 20 px: ten characters fit.
  const Case cases[] = {{"OMBRO", true, 20}, {"SHOULDER BUTTON", true, 20 * 10 / 15.0f}, {"SHOULDER BUTTON", false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UiWorld w;
    GameObject& canvas = w.makeCanvas();
    GameObject& g = w.makeElement(canvas, "label", {0.5f, 0.5f}, {0, 0}, {100, 40});
    Text& t = g.addComponent<Text>();
    t.text = c.text;
    t.fontSize = 20;
    // Without wrapping the caption stays on one line, so its full width decides the size and
    // exactly one item is recorded.
    t.wordWrap = false;
    t.shrinkToFit = c.shrink;
    w.frame();
    ASSERT_EQ(w.canvas2d.items.size(), 1u);
    EXPECT_NEAR(w.canvas2d.items[0].pixelSize, c.pixelSize, 1e-3f);
  }
}

TEST(UiDrawing, WithoutACanvas2DLayoutAndEventsStillWork) {
  UiWorld w(1280, 720, /*withCanvas2D=*/false);
  GameObject& canvas = w.makeCanvas();
  Button& b = w.makeImage(canvas, "b", {0.5f, 0.5f}, {0, 0}, {100, 100}).addComponent<Button>();
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  w.frame();
  w.tap(0, {640, 360});
  // The click arrives although nothing was drawn, so hit testing must not come to depend on
  // drawing.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(w.canvas2d.items.empty());
  EXPECT_EQ(w.world.service<UiSystem>()->drawnLastFrame(), 0);
}

TEST(TextLayout, WrapsAtSpacesSplitsLongWordsAndKeepsNewlines) {
  RecordingCanvas c;  // 10 px text: 5 px per character
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // At width 40 "Aperte o" takes exactly 8 x 5 px and the space at the break is dropped. At 25 the
  // eleven letters without a space are cut after every fifth. In the last case three characters
  // fit, so "õú ç" with its four breaks at the space.
  const std::vector<Case> cases = {
      {"Aperte o botão", 1000, true, {"Aperte o botão"}},
      {"Aperte o botão", 40, true, {"Aperte o", "botão"}},  // 8 characters fit
      {"Aperte o botão", 40, false, {"Aperte o botão"}},
      {"abcdefghijk", 25, true, {"abcde", "fghij", "k"}},
      {"um\ndois", 1000, true, {"um", "dois"}},
      {"ãéíõú ç", 15, true, {"ãéí", "õú", "ç"}},  // characters, not bytes
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(TextLayout::lines(c, k.text, 10, k.width, k.wrap), k.lines);
  }
}

// Draws the tutorial board's message and a crosshair from onGui.
struct Board : Component {
  Texture crosshair;
  std::string message = "Segure o botão para correr mais rápido";
  Color labelColor{1, 1, 1, 0.5f};
  void onGui() override {
    ImmediateGui& gui = world().ensure<ImmediateGui>();
    // The style is built anew on each call, so a labelColor changed between frames shows in the
    // next one.
    GuiStyle style;
    style.fontSize = 36;
    style.alignment = TextAlign::MiddleCenter;
    style.wordWrap = true;
    style.textColor = labelColor;
    gui.label({365, 0, 550, 100}, message, style);
    gui.drawTexture({620, 340, 40, 40}, crosshair);
  }
};

TEST(ImmediateGui, LabelsAndTexturesDrawInTheGuiPass) {
  UiWorld w;
  Board& board = w.world.scene().createObject("board").addComponent<Board>();
  w.frame();
  ImmediateGui* gui = w.world.service<ImmediateGui>();
  ASSERT_NE(gui, nullptr);
  // These are the two calls made by onGui, not drawn items: the label is one command but becomes
  // two text items once it is wrapped.
  ASSERT_EQ(gui->commands().size(), 2u);
  EXPECT_EQ(gui->commands()[0].text, board.message);
  // The command holds the address of the board's own texture, so that texture must outlive any use
  // of the commands.
  EXPECT_EQ(gui->commands()[1].texture, &board.crosshair);

  // 36 px text, 18 px per character: 550 px hold 30 characters a line.
  std::vector<std::string> lines;
  for (const auto& item : w.canvas2d.items)
    if (item.kind == Kind::Text) {
      lines.push_back(item.text);
      EXPECT_EQ(item.color, board.labelColor);
      EXPECT_EQ(item.align, TextAlign::MiddleCenter);
    }
  // The first line has 26 characters; adding " mais" would make 31, one more than fits.
  EXPECT_EQ(lines, (std::vector<std::string>{"Segure o botão para correr", "mais rápido"}));
  // Two 45 px lines centred in the 100 px box.
  EXPECT_NEAR(w.canvas2d.items[0].rect.y, 5, 1e-3f);
  // The texture comes last because onGui asks for it after the label.
  const auto& tex = w.canvas2d.items.back();
  EXPECT_EQ(tex.kind, Kind::Rect);
  EXPECT_EQ(tex.texture, &board.crosshair);

  // A fully transparent label is not drawn, but the pass still records it.
  board.labelColor.a = 0;
  w.frame();
  EXPECT_EQ(gui->commands().size(), 2u);
  // The one item left is the crosshair; both lines of the label are gone.
  EXPECT_EQ(w.canvas2d.items.size(), 1u);
}

}  // namespace
}  // namespace platform::test
