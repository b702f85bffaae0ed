/*
 * Tests the on-screen guidance: a board that fades text in and out, a panel shown while a button
 * is held, a head marker lit by repeated presses, and trigger zones that send their text to the
 * board. The board reads named buttons from the shared registry, while zones react to the
 * character entering and leaving them, so a test moves the character or taps a button, runs frames
 * and then reads the board. Text fades by a fixed amount per GUI pass, which makes frame counts
 * part of the expected values. The scene switch test builds its own world because it needs several
 * registered scenes.
 */
#include <gtest/gtest.h>

#include "onfoot/ControlsTutorial.hpp"
#include "onfoot/HintManagement.hpp"
#include "onfoot/OnFootFixture.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/ui/ImmediateGui.hpp"

namespace onfoot_test {
namespace {

struct Tutorial : OnFootWorld {
  Character c = makeCharacter(scene());
  GameObject& gc = scene().createObject("GameController");
  ControlsTutorial& board = gc.addComponent<ControlsTutorial>();
  GameObject& panel = scene().createObject("Comandos");
  VirtualButton& flyButton = makeButton("Fly");
  VirtualButton& submit = makeButton("Submit", {250, 0});
  VirtualButton& next = makeButton("Next", {250, 150});
  GameObject* mark = nullptr;

  Tutorial() {
    gc.tag = "GameController";
    board.commands = &panel;
    // The head marker at the path the board looks for.
    GameObject* parent = c.root;
    // Each object becomes a child of the one before, starting at the character's root, so the
    // order of the names is the path itself. The last one created is the marker.
    for (const char* bone : {"skeleton", "Hips", "Spine", "Spine1", "Spine2", "Neck", "Head", "Head_end", "mark"})
      parent = &scene().createObject(bone, parent);
    mark = parent;
    mark->setActive(false);
    makeGround();
    // A kinematic body stays where a test puts it, so "in the air" at height 5 lasts for as many
    // frames as the taps need.
    c.body->setIsKinematic(true);
    frame();
  }
  // The press and the release get a frame each, so the board sees the button up between two taps
  // and each tap counts as a new press.
  void tap(VirtualButton& b) {
    pressButton(b);
    frame();
    releaseButton(b);
    frame();
  }
  // A zone reaches 1 m to each side of `at`: one centred at x = 10 covers 9 to 11. An empty text2
  // means there is no second message to change to.
  HintManagement& makeZone(Vec3 at, const std::string& text, const std::string& text2 = "") {
    GameObject& z = makeBox("Dica", at, {2, 2, 2});
    z.layer = platform::PhysicsWorld::kIgnoreRaycastLayer;
    z.getComponent<platform::BoxCollider>()->setIsTrigger(true);
    auto& h = z.addComponent<HintManagement>();
    h.message = text;
    h.message2 = text2;
    h.changeMessageButton = "Next";
    return h;
  }
};

TEST_F(Tutorial, SevenFlyPressesInTheAirLightTheHeadMarker) {
  c.root->transform().setPosition({0, 5, 0});
  frame();
  // Six presses stop one short of the seven that light the marker. The press on the ground then
  // sets the count back to 0, so the later run needs all seven again.
  for (int i = 0; i < 6; ++i) tap(flyButton);
  EXPECT_EQ(board.flyPressCount, 6);
  c.root->transform().setPosition({0, 0, 0});
  tap(flyButton);
  EXPECT_EQ(board.flyPressCount, 0) << "a press on the ground starts over";
  EXPECT_FALSE(mark->activeSelf());
  c.root->transform().setPosition({0, 5, 0});
  for (int i = 0; i < 7; ++i) tap(flyButton);
  EXPECT_TRUE(mark->activeSelf());
  c.root->transform().setPosition({0, 0, 0});
  tap(flyButton);
  EXPECT_TRUE(mark->activeSelf()) << "once lit it stays";
}

TEST_F(Tutorial, SubmitShowsTheCommandPanelWhileHeld) {
  frame();
  EXPECT_FALSE(panel.activeSelf());
  pressButton(submit);
  frame();
  EXPECT_TRUE(panel.activeSelf());
  releaseButton(submit);
  frame();
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(Tutorial, TheBoardFadesItsTextAtTheTopCentre) {
  EXPECT_EQ(world.time().targetFrameRate, 60);
  // (1280 - 550) / 2 = 365: the label is 550 wide and centred on the screen.
  EXPECT_EQ(board.labelRect.x, (1280 - 550) / 2);
  board.SetMessage("Olá");
  board.SetShowMsg(true);
  frame(50);  // one second of GUI passes
  // 50 passes bring alpha to 0.5, so each pass adds 0.01.
  EXPECT_NEAR(board.labelColor.a, 0.5f, 1e-3f);
  // 110 passes would reach 1.1 if nothing stopped the fade. Alpha may go one step past 1 because
  // the limit is tested before the step is added.
  frame(60);
  EXPECT_LE(board.labelColor.a, 1.0f + 0.01f + 1e-4f);  // stops within one step past 1
  const auto& cmds = world.ensure<platform::ImmediateGui>().commands();
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds.back().text, "Olá");
  EXPECT_EQ(cmds.back().style.fontSize, 36);
  board.SetShowMsg(false);
  // Fading out from about 1.01 at 0.01 a pass takes just over 100 passes, so 120 are enough, and
  // alpha may end at most one step below 0.
  frame(120);
  EXPECT_LE(board.labelColor.a, 0.0f);
  EXPECT_GE(board.labelColor.a, -0.011f);
}

TEST_F(Tutorial, TheBoardShowsItsTextInTheLanguageOfTheMoment) {
  auto& languages = platform::Localization::instance();
  // The localization instance is shared by the whole process, so it is reset here and again at the
  // end to keep the language from leaking into other tests.
  languages.reset();
  board.SetMessage("No ar, toque em VOAR para voar.");
  board.SetShowMsg(true);
  const auto& cmds = world.ensure<platform::ImmediateGui>().commands();
  const std::pair<platform::SystemLanguage, const char*> shown[] = {
      {platform::SystemLanguage::English, "In the air, tap FLY to fly."},
      {platform::SystemLanguage::Spanish, "En el aire, toca VOLAR para volar."},
      {platform::SystemLanguage::Portuguese, "No ar, toque em VOAR para voar."}};
  for (const auto& [language, text] : shown) {
    languages.setCurrentLanguage(language);
    // The language changes without another SetMessage, so the new text can only appear if the
    // board translates while drawing.
    frame();
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.back().text, text);
    EXPECT_EQ(board.messageText, "No ar, toque em VOAR para voar.") << "the board keeps the source text";
  }
  languages.reset();
}

TEST_F(Tutorial, HintZonesShowOnceAndTheSecondTextOnItsButton) {
  HintManagement& first = makeZone({10, 1, 0}, "Pule no muro", "Segure para correr");
  makeZone({20, 1, 0}, "Voe por cima");
  frame();
  // The Ref is taken while the zone is alive and turns false once the object is destroyed. `first`
  // itself must not be used after that point.
  platform::Ref<GameObject> firstObject = &first.gameObject();
  c.root->transform().setPosition({10, 0, 0});
  frame(2);
  EXPECT_TRUE(board.showMessage);
  EXPECT_EQ(board.messageText, "Pule no muro");
  tap(next);
  EXPECT_EQ(board.messageText, "Segure para correr");
  // x = 15 lies between the zones, which cover 9 to 11 and 19 to 21, so the character leaves one
  // without entering the other.
  c.root->transform().setPosition({15, 0, 0});
  frame(2);
  EXPECT_FALSE(board.showMessage);
  EXPECT_EQ(board.messageText, "Segure para correr") << "the text stays while it fades";
  EXPECT_FALSE(firstObject) << "the zone is removed when the character leaves it";
  // Walking back into the first zone shows nothing: it is gone.
  c.root->transform().setPosition({10, 0, 0});
  frame(2);
  EXPECT_FALSE(board.showMessage);
  // The second zone replaces the text; its change button does nothing without a second text.
  c.root->transform().setPosition({20, 0, 0});
  frame(2);
  EXPECT_EQ(board.messageText, "Voe por cima");
  tap(next);
  EXPECT_EQ(board.messageText, "Voe por cima");
}

// "Switch" loads scene 1 from scene 0 and scene 0 from any other.
TEST(TutorialSwitch, LoadsOneFromZeroAndZeroFromTheRest) {
  struct Case {
    int from, to;
  };
  const Case cases[] = {{0, 1}, {1, 0}, {2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.from);
    // A plain TEST has no fixture to empty the registry, so buttons of an earlier case or test are
    // cleared by hand, here and after the loop.
    VirtualInputRegistry::clear();
    platform::test::UiWorld ui;
    // Names are registered in order, so A, B and C get the indices 0, 1 and 2 used in the table.
    // All three have the same contents, so the button and the board exist whichever is loaded
    // first.
    for (const char* name : {"A", "B", "C"})
      ui.world.scenes().add(name, [](platform::Scene& s) {
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<platform::RectTransform>();
        canvas.addComponent<platform::Canvas>();
        GameObject& b = s.createObject("Switch", &canvas);
        b.addComponent<platform::RectTransform>();
        b.addComponent<platform::Image>();
        b.addComponent<VirtualButton>().inputName = "Switch";
        s.createObject("GameController").addComponent<ControlsTutorial>();
      });
    ui.world.scenes().loadNow(k.from);
    // The button must have registered itself before it is looked up by name.
    ui.frame();
    VirtualButton* button = VirtualInputRegistry::button("Switch");
    ASSERT_NE(button, nullptr);
    button->onPointerDown({});
    // Two frames give the press time to be read and the requested scene time to become active.
    // `button` belongs to the scene being left and is not used again.
    ui.frame();
    ui.frame();
    EXPECT_EQ(ui.world.scenes().activeIndex(), k.to);
  }
  VirtualInputRegistry::clear();
}

}  // namespace
}  // namespace onfoot_test
