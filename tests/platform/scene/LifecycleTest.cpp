/*
 * Checks when and in what order a scene calls its components, by comparing the Recorders' journal
 * with exact lists. Objects are built first and nothing is logged until a frame runs; later
 * changes of activation are logged at once. Some tests clear the journal midway, so that the next
 * list holds just what the last step caused. Activator and Adder change the scene from inside a
 * frame, to pin down when such objects join in.
 */
#include "SceneFixture.hpp"

using namespace platform;
using namespace scenetest;
using Calls = std::vector<std::string>;

namespace {
class Lifecycle : public SceneFixture {};
}  // namespace

TEST_F(Lifecycle, CreateAndEnableOfAllComeBeforeAnyStartThenTheFrameCalls) {
  recorded("a");
  recorded("b");
  frames();
  // Create and enable run as a pair per object, while each later phase finishes for both objects
  // before the next phase begins.
  EXPECT_EQ(journal.events, (Calls{"a.create", "a.enable", "b.create", "b.enable", "a.start", "b.start", "a.fixed",
                                   "b.fixed", "a.update", "b.update", "a.late", "b.late", "a.gui", "b.gui"}));
  journal.clear();
  frames();
  EXPECT_EQ(journal.events, (Calls{"a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late", "a.gui", "b.gui"}));
}

TEST_F(Lifecycle, StartRunsOnceEvenAcrossDisableAndEnable) {
  auto& g = recorded("a");
  frames();
  // Logs disable at once, and the frame after it adds nothing, so the second run begins with
  // enable and goes straight to fixed.
  g.setActive(false);
  frames();
  g.setActive(true);
  frames();
  EXPECT_EQ(journal.count("a.start"), 1);
  EXPECT_EQ(journal.count("a.create"), 1);
  EXPECT_EQ(journal.of("a"), (Calls{"create", "enable", "start", "fixed", "update", "late", "gui", "disable", "enable",
                                    "fixed", "update", "late", "gui"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNoCallsUntilActivated) {
  auto& g = recorded("a");
  g.setActive(false);
  frames(3);
  EXPECT_TRUE(journal.events.empty());
  g.setActive(true);
  EXPECT_EQ(journal.of("a"), (Calls{"create", "enable"}));
  frames();
  EXPECT_EQ(journal.of("a"), (Calls{"create", "enable", "start", "fixed", "update", "late", "gui"}));
}

TEST_F(Lifecycle, ParentActivationReachesChildrenButNotAnInactiveChild) {
  auto& parent = recorded("p");
  recorded("c", &parent);
  auto& off = recorded("off", &parent);
  off.setActive(false);
  frames();
  journal.clear();

  parent.setActive(false);
  EXPECT_EQ(journal.events, (Calls{"p.disable", "c.disable"}));
  // child(0) is c, the first one added: its own flag stays on, and the parent alone switches it
  // off.
  EXPECT_FALSE(parent.transform().child(0)->gameObject().activeInHierarchy());
  EXPECT_TRUE(parent.transform().child(0)->gameObject().activeSelf());
  frames();
  EXPECT_EQ(journal.events, (Calls{"p.disable", "c.disable"}));

  journal.clear();
  parent.setActive(true);
  EXPECT_EQ(journal.events, (Calls{"p.enable", "c.enable"}));
  // It was switched off before the first frame, so the parent's return does not even create it.
  EXPECT_TRUE(journal.of("off").empty());
  EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  auto& g = object("a");
  auto& r = g.addComponent<Recorder>(journal, "a");
  // The object itself is active, so create still runs; on an inactive object that would wait too.
  r.setEnabled(false);
  frames(2);
  EXPECT_EQ(journal.of("a"), (Calls{"create"}));
  EXPECT_FALSE(r.isActiveAndEnabled());
  r.setEnabled(true);
  frames();
  EXPECT_EQ(journal.of("a"), (Calls{"create", "enable", "start", "fixed", "update", "late", "gui"}));
}

namespace {
// Turns another object on from its onUpdate.
struct Activator : Component {
  Ref<GameObject> target;
  void onUpdate() override {
    if (target) target->setActive(true);
  }
};
// Adds a Recorder to its own object in its first onUpdate.
struct Adder : Component {
  Journal* journal;
  explicit Adder(Journal& j) : journal(&j) {}
  bool added = false;
  void onUpdate() override {
    // Without this flag each frame would add another Recorder under the same id.
    if (added) return;
    added = true;
    gameObject().addComponent<Recorder>(*journal, "late-comer");
  }
};
}  // namespace

TEST_F(Lifecycle, ObjectActivatedDuringUpdateStartsBeforeItsFirstUpdate) {
  auto& later = recorded("later");
  later.setActive(false);
  object("switch").addComponent<Activator>().target = &later;
  frames(2);
  Calls calls = journal.of("later");
  // Stops the test if there are too few calls, since begin() + 3 could then run past the end.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3), (Calls{"create", "enable", "start"}));
  EXPECT_EQ(journal.count("later.start"), 1);
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameJoinsAtTheNextFrame) {
  object("host").addComponent<Adder>(journal);
  frames();
  EXPECT_TRUE(journal.of("late-comer").empty());
  frames();
  EXPECT_EQ(journal.of("late-comer"), (Calls{"create", "enable", "start", "fixed", "update", "late", "gui"}));
}

TEST_F(Lifecycle, FindsComponentsOnItsObjectChildrenAndParents) {
  auto& root = recorded("root");
  auto& mid = object("mid", &root);
  auto& leaf = recorded("leaf", &mid);
  frames();
  // The search begins at the object itself, so leaf finds its own Recorder; in the same way root
  // counts as one of the two below.
  EXPECT_EQ(leaf.getComponentInParent<Recorder>(), leaf.getComponent<Recorder>());
  EXPECT_EQ(mid.getComponentInParent<Recorder>(), root.getComponent<Recorder>());
  EXPECT_EQ(mid.getComponentInChildren<Recorder>(), leaf.getComponent<Recorder>());
  EXPECT_EQ(root.getComponentsInChildren<Recorder>().size(), 2u);
  leaf.setActive(false);
  // Inactive objects are skipped unless true is passed.
  EXPECT_EQ(mid.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid.getComponentInChildren<Recorder>(true), leaf.getComponent<Recorder>());
}
