/*
 * Tests the colour picker from its text format up to its saved colours. The first tests turn
 * colours into HTML text and back, the next ones send touches to a picker in a simulated UI world,
 * and the last ones save and reload picks through the store, a colour file or memory. A fixture
 * chain carries the state: the base makes pickers and records their change events, and the derived
 * one adds a temporary folder and a store. Layout and loaded colours are read after frame() has
 * run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/ColorPicker.hpp"
#include "platform/ui/ColorPickerPersistence.hpp"
#include "platform/ui/HtmlColor.hpp"
#include "platform/ui/SavedColors.hpp"
#include "platform/ui/UiFixture.hpp"

namespace platform::test {
namespace {

TEST(HtmlColor, WritesEightUpperCaseDigitsRoundingHalvesToEven) {
  struct Case {
    Color c;
    const char* text;
  };
  // Channels outside 0..1 are clamped before scaling: 1.7 gives FF and -0.3 gives 00. 3.5 rounds
  // up to 4 where 2.5 rounds down to 2, which tells half-to-even apart from rounding halves up.
  for (const Case& k : {Case{{1, 0, 0, 128.0f / 255}, "#FF000080"}, Case{{0, 0, 0, 0}, "#00000000"},
                        // 0.5 x 255 = 127.5 -> 128 (even); 2.5 / 255 x 255 = 2.5 -> 2 (even)
                        Case{{0.5f, 2.5f / 255, 3.5f / 255, 1}, "#800204FF"},
                        Case{{1.7f, -0.3f, 0.0392157f, 1}, "#FF000AFF"}}) {
    EXPECT_EQ(toHtmlRgba(k.c), k.text);
  }
}

TEST(HtmlColor, ParsesHexFormsAndNamesAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    Color c;
  };
  const Color kept{0.1f, 0.2f, 0.3f, 0.4f};
  // Short forms double each digit, so the 8 in "#0F08" becomes 88 hex, or 136. Names match in any
  // case, while a missing '#', a wrong digit count or a trailing space is refused.
  for (const Case& k : {Case{"#FF000080", true, {1, 0, 0, 128.0f / 255}}, Case{"#00ff00", true, {0, 1, 0, 1}},
                        Case{"#F00", true, {1, 0, 0, 1}}, Case{"#0F08", true, {0, 1, 0, 136.0f / 255}},
                        Case{"red", true, {1, 0, 0, 1}}, Case{"GREY", true, {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
                        Case{"", false, kept}, Case{"#", false, kept}, Case{"#12345", false, kept},
                        Case{"#GG0000FF", false, kept}, Case{"FF0000FF", false, kept}, Case{"#FF0000FF ", false, kept},
                        Case{"rouge", false, kept}}) {
    SCOPED_TRACE(k.text);
    // The output starts as `kept`, so a refused text passes only if the parser left all four
    // channels untouched.
    Color c = kept;
    EXPECT_EQ(parseHtmlColor(k.text, c), k.ok);
    EXPECT_NEAR(c.r, k.c.r, 1e-6);
    EXPECT_NEAR(c.g, k.c.g, 1e-6);
    EXPECT_NEAR(c.b, k.c.b, 1e-6);
    EXPECT_NEAR(c.a, k.c.a, 1e-6);
  }
}

struct PickerWorld : ::testing::Test, UiWorld {
  // Points at the picker made last; a test with two pickers must copy this before making the
  // second.
  ColorPicker* picker = nullptr;
  std::vector<Color> heard;
  // A 400 x 400 picker centred on a 1280 x 720 screen: x 440..840, y 160..560.
  GameObject& makePicker() {
    GameObject& canvas = makeCanvas();
    canvas.getComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    GameObject& g = makeElement(canvas, "Pintura", {0.5f, 0.5f}, {0, 0}, {400, 400});
    picker = &ColorPicker::addTo(g);
    // `heard` collects the events of all pickers made in the test, in the order they fire.
    picker->onColorChanged.addListener([this](Color c) { heard.push_back(c); });
    return g;
  }
  // Worked out from the element's current rectangle, so a frame must have placed the element
  // before the positions can be used for touches.
  ColorPicker::Layout layout() { return ColorPicker::layout(picker->gameObject().getComponent<RectTransform>()->rect()); }
};

TEST_F(PickerWorld, TouchInTheSquareAndTheBarPicksTheColour) {
  makePicker();
  frame();
  const ColorPicker::Layout l = layout();
  // The hue bar a third of the way down: hue 240 (blue).
  tap(1, {l.bar.center().x, l.bar.y + l.bar.height / 3});
  EXPECT_NEAR(picker->hue(), 240, 1);
  // Top-right corner of the square: full saturation and value.
  down(1, {l.square.x + l.square.width, l.square.y});
  frame();
  Color c = picker->color();
  EXPECT_NEAR(c.b, 1, 0.02);
  EXPECT_NEAR(c.r, 0, 0.02);
  // Dragging outside the square keeps picking in it, clamped: bottom edge is black.
  move(1, {l.square.x + l.square.width * 0.5f, l.square.y + l.square.height + 200});
  frame();
  // The release is at the far corner {0, 0}; the checks below still expect the dragged colour, so
  // lifting the finger must not pick again.
  up(1, {0, 0});
  frame();
  EXPECT_NEAR(picker->value(), 0, 1e-6);
  EXPECT_NEAR(picker->saturation(), 0.5, 0.01);
  EXPECT_EQ(picker->color().r + picker->color().g + picker->color().b, 0);
  // The hue alone did not change a white colour: two changes heard.
  EXPECT_EQ(heard.size(), 2u);
  // A press on the swatch changes nothing.
  const size_t before = heard.size();
  tap(1, l.swatch.center());
  EXPECT_EQ(heard.size(), before);
}

TEST_F(PickerWorld, SetColorKeepsAlphaAndReportsOnlyChanges) {
  makePicker();
  frame();
  picker->setColor({1, 0, 0, 0.5f});
  // Setting the same colour again must stay silent, leaving one event in the list.
  picker->setColor({1, 0, 0, 0.5f});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(picker->hue(), 0, 1e-4);
  const ColorPicker::Layout l = layout();
  // The touch picks saturation and value only, so the alpha of 0.5 set by code has to survive it.
  tap(1, {l.square.x + l.square.width, l.square.y});
  EXPECT_EQ(picker->color().a, 0.5f);
  frame();
  // Drawn: the square textured for the hue, the bar, the swatch.
  int textured = 0;
  // The comparison adds 1 for each item with a texture. The square and the bar have one each; the
  // swatch is drawn as a plain colour.
  for (auto& item : canvas2d.items) textured += item.texture != nullptr;
  EXPECT_EQ(textured, 2);
}

// The pickers' saved colours in the store and in the colour file.
struct SavedPickers : PickerWorld {
  std::filesystem::path dir;
  std::unique_ptr<Store> store;
  SavedPickers() {
    // The process id and the test name keep test processes running side by side out of each
    // other's folders.
    dir = std::filesystem::temp_directory_path() / ("empina-colours-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    store = Store::openInDir(dir);
    world.provide(store.get());
  }
  ~SavedPickers() override {
    // The order matters: clearing the scene ends the persistence components, which may save as
    // they go, so the store must still be provided then. It is withdrawn before it is freed, so
    // the world holds no dangling pointer, and the folder goes last, once the store has closed its
    // file.
    world.scene().clear();
    world.withdraw(store.get());
    store.reset();
    std::filesystem::remove_all(dir);
  }
  // Name and strategy are set after the component is added, so call this before the frame() that
  // is expected to load the saved colour.
  ColorPickerPersistence& persist(GameObject& g, const char* name, ColorPickerPersistence::SaveStrategy s) {
    auto& p = g.addComponent<ColorPickerPersistence>();
    p.saveName = name;
    p.strategy = s;
    return p;
  }
  std::string fileBytes() const {
    std::ifstream in(dir / SavedColors::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool fileExists() const { return std::filesystem::exists(dir / SavedColors::kFileName); }
};

TEST_F(SavedPickers, StoreStrategyRoundTrip) {
  store->setString("FCP_sc_moto", "#FF000080");
  GameObject& g = makePicker();
  persist(g, "moto", ColorPickerPersistence::SaveStrategy::Store);
  frame();
  EXPECT_EQ(picker->color(), (Color{1, 0, 0, 128.0f / 255}));
  picker->setColor({0, 0.5f, 1, 1});
  // Deactivating saves at once, with no frame needed. Green 0.5 x 255 = 127.5 rounds to 128, hence
  // the 80 in the text.
  g.setActive(false);
  EXPECT_EQ(store->getString("FCP_sc_moto"), "#0080FFFF");
  // An unparsable stored value leaves the picker's colour.
  store->setString("FCP_sc_moto", "azul");
  // Reactivating loads again; "azul" does not parse, so the picker keeps the colour it had.
  g.setActive(true);
  EXPECT_EQ(picker->color(), (Color{0, 0.5f, 1, 1}));
}

TEST_F(SavedPickers, FileHasItsExactBytes) {
  GameObject& a = makePicker();
  persist(a, "tanque", ColorPickerPersistence::SaveStrategy::File);
  // The next makePicker() repoints `picker`, so the first one is remembered here.
  ColorPicker* first = picker;
  GameObject& b = makePicker();
  persist(b, "banco", ColorPickerPersistence::SaveStrategy::File);
  frame();
  first->setColor({1, 0, 0, 1});
  picker->setColor({0, 0, 1, 0.5f});
  // The file is checked after both pickers are destroyed and a frame has run.
  world.scene().destroy(a);
  world.scene().destroy(b);
  frame();
  // Entries come out sorted by name, not in the order of creation: "banco" was added second but
  // stands first. CR LF separates the lines and none follows the last.
  EXPECT_EQ(fileBytes(), "banco#0000FF80\r\ntanque#FF0000FF");
}

TEST_F(SavedPickers, FileIsReadBackSkippingBadLines) {
  {
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / SavedColors::kFileName, std::ios::binary);
    // The name may itself contain '#', so a line is split at its last one: "moto#antiga" and
    // "00FF00FF". "sem cor" has no '#' and "XYZ" is no colour, so both are skipped without
    // stopping the lines after them.
    out << "sem cor\r\nmoto#antiga#00FF00FF\r\nruim#XYZ\r\ntanque#FF000080";
  }
  GameObject& g = makePicker();
  persist(g, "moto#antiga", ColorPickerPersistence::SaveStrategy::File);
  frame();
  EXPECT_EQ(picker->color(), (Color{0, 1, 0, 1}));
  Color c;
  // The picker and this lookup share one map per world, so entries that no picker asked for can be
  // found as well.
  EXPECT_TRUE(SavedColors::of(world).find("tanque", c));
  EXPECT_FALSE(SavedColors::of(world).find("ruim", c));
  EXPECT_FALSE(SavedColors::of(world).find("sem cor", c));
}

// What stands where the colour file goes but is none the game wrote is neither read whole
// nor written over: the run keeps its colours in memory, with a warning.
TEST_F(SavedPickers, ANonColourFileIsLeftAsItIs) {
  const std::filesystem::path file = dir / SavedColors::kFileName;
  // One byte over the limit, the smallest size that must be refused.
  const std::string large(SavedColors::kMaxFileBytes + 1, '#');
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "a file over the size limit");
    std::filesystem::remove_all(file);
    if (folder) {
      // The inner folder shows that the contents survive too, not just something of that name.
      std::filesystem::create_directories(file / "keep");
    } else {
      // The temporary stream closes at the end of this statement, so all bytes are on disk before
      // the load.
      std::ofstream(file, std::ios::binary) << large;
    }
    log::memory().clear();
    // A separate object with its folder set by hand goes through the sequence directly: load, put,
    // write. The load has to come first, as it is what meets the unusable file.
    SavedColors saved;
    saved.folder = dir;
    saved.loadFileOnce();
    saved.put("moto", {1, 0, 1, 1});
    saved.writeFileIfChanged();
    EXPECT_TRUE(log::memory().contains("the picked colours last only this run"));
    if (folder) {
      EXPECT_TRUE(std::filesystem::is_directory(file / "keep"));
    } else {
      EXPECT_EQ(fileBytes(), large);
    }
    Color c;
    EXPECT_TRUE(saved.find("moto", c));
  }
}

TEST_F(SavedPickers, FileIsRewrittenOnlyForARealChange) {
  GameObject& g = makePicker();
  persist(g, "moto", ColorPickerPersistence::SaveStrategy::File);
  frame();
  // 0.25 x 255 = 63.75 gives 40 hex, 127.5 gives 80 and 191.25 gives BF, the text expected below.
  picker->setColor({0.25f, 0.5f, 0.75f, 1});
  g.setActive(false);  // saved into the map
  g.setActive(true);
  picker->setColor({0.25f + 5e-6f, 0.5f, 0.75f, 1});  // 2.5e-11 squared: no change worth a write
  g.setActive(false);
  SavedColors& saved = SavedColors::of(world);
  saved.writeFileIfChanged();
  const std::string first = fileBytes();
  EXPECT_EQ(first, "moto#4080BFFF");
  // With the file deleted, its mere existence later proves a write; comparing contents would not,
  // as such tiny changes round to the same text.
  std::filesystem::remove(dir / SavedColors::kFileName);
  g.setActive(true);
  // A difference of 4e-6 squares to 1.6e-11, below the 1e-10 that counts as a change, so the
  // destroy and frame that follow must not bring the file back.
  picker->setColor({0.25f + 4e-6f, 0.5f, 0.75f, 1});
  g.setActive(false);
  world.scene().destroy(g);
  frame();
  EXPECT_FALSE(fileExists());
  // A change of 1e-5 (squared 1e-10) is one.
  GameObject& h = makePicker();
  persist(h, "moto", ColorPickerPersistence::SaveStrategy::File);
  frame();
  // Red now lies 1.0001e-5 above the last value tried and about 1.4e-5 above the original 0.25, so
  // it counts as changed from either one.
  picker->setColor({0.25f + 4e-6f + 1.0001e-5f, 0.5f, 0.75f, 1});
  world.scene().destroy(h);
  frame();
  EXPECT_TRUE(fileExists());
}

TEST_F(SavedPickers, RunOnlyKeepsTheColourForTheRunWithoutWriting) {
  GameObject& g = makePicker();
  persist(g, "moto", ColorPickerPersistence::SaveStrategy::RunOnly);
  frame();
  picker->setColor({1, 1, 0, 1});
  world.scene().destroy(g);
  frame();
  // A new picker under the same name gets the yellow back, so the colour outlives the component
  // that saved it. The last two checks show that it reached neither the file nor the store.
  GameObject& h = makePicker();
  persist(h, "moto", ColorPickerPersistence::SaveStrategy::RunOnly);
  frame();
  EXPECT_EQ(picker->color(), (Color{1, 1, 0, 1}));
  EXPECT_FALSE(fileExists());
  EXPECT_FALSE(store->hasKey("FCP_sc_moto"));
}

TEST(ColorPickerPersistence, DefaultSaveNameIsTheBase64OfTheTicks) {
  // 0x08DC0A1B2C3D4E5F little-endian: 5F 4E 3D 2C 1B 0A DC 08.
  EXPECT_EQ(ColorPickerPersistence::defaultSaveName(0x08DC0A1B2C3D4E5FLL), "X049LBsK3Ag=");
  EXPECT_EQ(ColorPickerPersistence::defaultSaveName(0), "AAAAAAAAAAA=");
  // Now is some time after 2020 (637134336000000000 ticks).
  EXPECT_GT(ColorPickerPersistence::localTicksNow(), 637134336000000000LL);
  // A default-made component already has a name; eight bytes encode to 12 characters whatever the
  // time is.
  EXPECT_EQ(ColorPickerPersistence().saveName.size(), 12u);
}

}  // namespace
}  // namespace platform::test
