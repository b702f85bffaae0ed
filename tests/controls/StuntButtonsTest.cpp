/*
 * Checks two small HUD behaviours: a panel that shows one group of stunt objects at a time, and a
 * button that hides an object while it is held. The panel tests fill five groups, call the group
 * operations directly and read which objects are active. The button tests pass pointer events
 * straight to the component, with no canvas or event system, and read the log for the report of an
 * unset object.
 */
#include <gtest/gtest.h>

#include "controls/botaomanobras.hpp"
#include "platform/scene/World.hpp"

using platform::GameObject;

namespace {

struct StuntGroups : ::testing::Test {
  platform::World world;
  botaomanobras* panel = nullptr;
  std::vector<GameObject*> objects;  // a0 a1 | b | c | d | e, with `shared` in groups 2 and 4
  GameObject* shared = nullptr;

  void SetUp() override {
    auto& root = world.scene().createObject("Manobras");
    panel = &root.addComponent<botaomanobras>();
    auto make = [&](const char* name) {
      auto& g = world.scene().createObject(name, &root);
      objects.push_back(&g);
      return &g;
    };
    panel->manobra0 = {make("a0"), make("a1")};
    panel->manobra1 = {make("b")};
    panel->manobra2 = {make("c")};
    panel->manobra3 = {make("d")};
    panel->manobra4 = {make("e")};
    // Kept out of `objects`, so the strings from visible() name the single-group objects alone and
    // the tests look at this one by itself.
    shared = &world.scene().createObject("shared", &root);
    panel->manobra2.push_back(shared);
    panel->manobra4.push_back(shared);
    world.frame(0.02f);
  }
  // Names come in creation order, each followed by a space, so group 0 reads "a0 a1 " and nothing
  // visible gives an empty string.
  std::string visible() const {
    std::string s;
    for (auto* g : objects)
      if (g->activeSelf()) s += g->name + " ";
    return s;
  }
};

TEST_F(StuntGroups, EachOperationShowsOnlyItsGroup) {
  struct Case {
    void (botaomanobras::*op)();
    const char* shown;
  };
  const Case cases[] = {{&botaomanobras::manobrav0, "a0 a1 "}, {&botaomanobras::manobrav1, "b "},
                        {&botaomanobras::manobrav2, "c "},     {&botaomanobras::manobrav3, "d "},
                        {&botaomanobras::manobrav4, "e "}};
  botaomanobras& p = *panel;
  // The cases run on one panel in sequence, so each also proves that the group before it was
  // hidden.
  for (const Case& c : cases) {
    (p.*c.op)();
    EXPECT_EQ(visible(), c.shown);
    (p.*c.op)();  // a second press changes nothing
    EXPECT_EQ(visible(), c.shown);
  }
}

TEST_F(StuntGroups, AnObjectInTwoGroupsTakesTheLastGroupsState) {
  // The groups are applied in order from 0 to 4, and a later one overwrites what an earlier one
  // did to the same object.
  panel->manobrav2();
  EXPECT_FALSE(shared->activeSelf());  // shown by group 2, hidden again by group 4
  panel->manobrav4();
  EXPECT_TRUE(shared->activeSelf());
}

TEST_F(StuntGroups, DestroyedMembersAreSkipped) {
  world.scene().destroy(*objects[2]);  // "b"
  world.frame(0.02f);
  // The test's own list must drop the pointer, or visible() would read a destroyed object. The
  // panel's group keeps its entry, which is the case under test.
  objects.erase(objects.begin() + 2);
  panel->manobrav1();
  // The other groups are still hidden, although the chosen one has nothing left to show.
  EXPECT_EQ(visible(), "");
  panel->manobrav0();
  EXPECT_EQ(visible(), "a0 a1 ");
}

}  // namespace

#include "controls/ButtonController.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/PointerEvent.hpp"

namespace {

TEST(HoldToHide, TheObjectIsHiddenExactlyWhileThePressLasts) {
  platform::World world;
  auto& shown = world.scene().createObject("Painel");
  auto& element = world.scene().createObject("Botão");
  auto& hider = element.addComponent<ButtonController>();
  // Set before the first frame, which is when an unset object is reported.
  hider.objectToToggle = &shown;
  // The log is shared by the whole process, so lines from earlier tests must go before anything is
  // looked up or counted.
  platform::log::memory().clear();
  world.frame(0.02f);
  EXPECT_FALSE(platform::log::memory().contains("O objectToToggle não foi atribuído ao ButtonController."));
  hider.onPointerDown(platform::PointerEvent{});
  EXPECT_FALSE(shown.activeSelf());
  // A frame in the middle of the press shows that the hiding lasts and isn't undone by an update.
  world.frame(0.02f);
  EXPECT_FALSE(shown.activeSelf());
  hider.onPointerUp(platform::PointerEvent{});
  EXPECT_TRUE(shown.activeSelf());
}

TEST(HoldToHide, UnsetObjectLogsAnErrorAndPressesDoNothing) {
  platform::World world;
  auto& hider = world.scene().createObject("Botão").addComponent<ButtonController>();
  platform::log::memory().clear();
  world.frame(0.02f);
  ASSERT_EQ(platform::log::memory().count("O objectToToggle não foi atribuído ao ButtonController."), 1);
  bool isError = false;
  for (const auto& line : platform::log::memory().lines())
    if (line.text == "O objectToToggle não foi atribuído ao ButtonController.") isError = line.level == platform::log::Level::Error;
  EXPECT_TRUE(isError);
  // No check follows: the test passes if both calls return without using the null pointer.
  hider.onPointerDown(platform::PointerEvent{});
  hider.onPointerUp(platform::PointerEvent{});
}

}  // namespace
