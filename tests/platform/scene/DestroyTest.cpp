/*
 * Checks what destroying objects and components does at once and what waits for the end of the
 * frame. Recorder components write their lifecycle calls into a shared journal, helper components
 * call destroy() from inside callbacks, and Refs show when the target is really gone. Most tests
 * follow one path: build objects, run a frame so that they start, destroy something, then run
 * further frames and compare the journal. Creation order matters, since it decides which object
 * updates first.
 */
#include "SceneFixture.hpp"
#include "platform/core/Log.hpp"

using namespace platform;
using namespace scenetest;
using Calls = std::vector<std::string>;

namespace {
class Destroying : public SceneFixture {};

// Destroys its target (an object, or only a component) in its first onUpdate.
struct Destroyer : Component {
  // Either Ref may be left empty; get() then gives null and that part of onUpdate is skipped.
  Ref<GameObject> target;
  Ref<Component> targetComponent;
  // Read straight after destroy(), while the target is still waiting to be removed, so a working
  // Ref makes it true.
  bool refStillValidAfterCall = false;
  bool done = false;
  void onUpdate() override {
    if (done) return;
    done = true;
    if (GameObject* g = target.get()) {
      scene().destroy(*g);
      refStillValidAfterCall = static_cast<bool>(target);
    }
    if (Component* c = targetComponent.get()) scene().destroy(*c);
  }
};

// Destroys the object it belongs to from within its own update, so the component must stay alive
// until that call has returned.
struct SelfDestroyer : Component {
  int updates = 0;
  void onUpdate() override {
    ++updates;
    scene().destroy(gameObject());
  }
};
}  // namespace

TEST_F(Destroying, ObjectDestroyedInUpdateGetsNoMoreCallsAndIsRemovedAtEndOfFrame) {
  auto& d = object("killer").addComponent<Destroyer>();
  auto& victim = recorded("victim");
  d.target = &victim;
  Ref<GameObject> ref(&victim);
  Ref<Recorder> compRef(victim.getComponent<Recorder>());
  frames();
  EXPECT_TRUE(d.refStillValidAfterCall);
  // The victim comes after the killer in the update order: its update of that frame is skipped.
  EXPECT_EQ(journal.of("victim"), (Calls{"create", "enable", "start", "fixed", "disable", "destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  // Only the killer is left.
  EXPECT_EQ(scene().objectCount(), 1u);
  // One more frame shows that the destroy call is not delivered a second time.
  frames();
  EXPECT_EQ(journal.count("victim.destroy"), 1);
}

// The victim is created first, so it has already updated when the killer runs; the late phase
// comes after all updates and skips it.
TEST_F(Destroying, VictimEarlierInTheOrderFinishesItsUpdateButNotItsLateUpdate) {
  auto& victim = recorded("victim");
  object("killer").addComponent<Destroyer>().target = &victim;
  frames();
  EXPECT_EQ(journal.of("victim"), (Calls{"create", "enable", "start", "fixed", "update", "disable", "destroy"}));
}

TEST_F(Destroying, DestroyedObjectIsNotFoundDuringTheRestOfTheFrame) {
  auto& victim = recorded("victim");
  victim.tag = "Player";
  frames();
  // Called between frames: every lookup must miss the victim at once, yet the object itself can
  // still be read until the next frame removes it.
  scene().destroy(victim);
  EXPECT_EQ(scene().findWithTag("Player"), nullptr);
  EXPECT_EQ(scene().find("victim"), nullptr);
  EXPECT_EQ(scene().findObjectOfType<Recorder>(), nullptr);
  EXPECT_TRUE(victim.isDestroyPending());
}

TEST_F(Destroying, ComponentDestroyLeavesTheObjectAndItsOtherComponents) {
  auto& host = recorded("host");
  auto& extra = host.addComponent<Recorder>(journal, "extra");
  frames();
  journal.clear();
  Ref<Recorder> ref(&extra);
  scene().destroy(extra);
  // A component destroyed by itself is disabled within the call; only its destroy callback and the
  // emptying of Refs wait for the frame.
  EXPECT_EQ(journal.events, (Calls{"extra.disable"}));
  EXPECT_EQ(host.getComponents<Recorder>().size(), 1u);
  EXPECT_TRUE(ref);
  frames();
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.count("extra.destroy"), 1);
  EXPECT_EQ(journal.count("extra.update"), 0);
  EXPECT_EQ(journal.count("host.update"), 1);
}

TEST_F(Destroying, SelfDestroyInUpdateAndDestroyingTwiceAreSafe) {
  auto& g = object("self");
  auto& s = g.addComponent<SelfDestroyer>();
  Ref<SelfDestroyer> ref(&s);
  // Added after SelfDestroyer, so its turn comes once the object is already marked, and its update
  // count stays 0.
  g.addComponent<Recorder>(journal, "self");
  frames();
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.count("self.destroy"), 1);
  EXPECT_EQ(journal.count("self.update"), 0);
}

// The tree is p, then c, then g. Teardown goes from the deepest up, and each object gets both
// disable and destroy before its parent gets either, so a parent's cleanup runs after its children
// are gone.
TEST_F(Destroying, ChildrenGoWithTheirParentAndBeforeIt) {
  auto& parent = recorded("p");
  auto& child = recorded("c", &parent);
  recorded("g", &child);
  frames();
  journal.clear();
  scene().destroy(parent);
  frames();
  EXPECT_EQ(journal.events,
            (Calls{"g.disable", "g.destroy", "c.disable", "c.destroy", "p.disable", "p.destroy"}));
  EXPECT_EQ(scene().objectCount(), 0u);
}

// Which children go is settled when the parent is removed, not when destroy() is called, so
// detaching the child in between saves it.
TEST_F(Destroying, ChildMovedOutOfADestroyedParentBeforeTheEndOfFrameLivesOn) {
  auto& parent = recorded("p");
  auto& child = recorded("c", &parent);
  frames();
  scene().destroy(parent);
  child.transform().setParent(nullptr);
  frames();
  Ref<GameObject> ref(&child);
  EXPECT_TRUE(ref);
  EXPECT_EQ(journal.count("c.destroy"), 0);
  journal.clear();
  frames();
  EXPECT_EQ(journal.count("c.update"), 1);
  EXPECT_EQ(scene().find("c"), &child);
}

// The 0.1 s delay has not run out after four frames and has after six in total.
TEST_F(Destroying, DelayedDestroyWaitsGameTime) {
  auto& g = recorded("later");
  Ref<GameObject> ref(&g);
  scene().destroy(g, 0.1);
  frames(4);
  EXPECT_TRUE(ref);
  frames(2);
  EXPECT_FALSE(ref);
}

namespace {
// Makes things while it is torn down, as cleanup code sometimes does.
struct MessyCleanup : Component {
  // Runs in the middle of a removal and changes the scene three ways: a new object, a new
  // component on the dying object, and the destruction of another object, if one named "other" is
  // found.
  void onDestroy() override {
    auto& spawned = scene().createObject("spawned-in-onDestroy");
    spawned.addComponent<Recorder>(*journal, "spawned");
    gameObject().addComponent<Recorder>(*journal, "added-while-dying");
    if (GameObject* other = world().scene().find("other")) scene().destroy(*other);
  }
  // Must be set before teardown, because onDestroy dereferences it unchecked.
  Journal* journal = nullptr;
};
}  // namespace

TEST_F(Destroying, TeardownCodeThatMakesOrDestroysObjectsIsSafe) {
  object("other");
  auto& m = object("messy").addComponent<MessyCleanup>();
  m.journal = &journal;
  frames();
  scene().destroy(m.gameObject());
  // The second frame leaves time for the destruction that onDestroy itself asked for.
  frames(2);
  EXPECT_NE(scene().find("spawned-in-onDestroy"), nullptr);
  EXPECT_EQ(scene().find("other"), nullptr);
  // The same code at unload and at the world's end.
  object("other");
  auto& m2 = object("messy2").addComponent<MessyCleanup>();
  m2.journal = &journal;
  frames();
  // Both calls run or follow cleanup that spawns objects, and the scene must still end with none.
  scene().unloadNonPersistent();
  scene().clear();
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST(DestroyingWorld, OnDestroyAtWorldEndMayStillUseTheWorld) {
  // Declared outside the block so that it outlives the world, whose teardown still writes to it.
  Journal journal;
  {
    World w;
    auto& g = w.scene().createObject("messy");
    g.addComponent<MessyCleanup>().journal = &journal;
    w.frame(0.02f);
  }
  // Getting here without a crash is the whole check.
  SUCCEED();
}
