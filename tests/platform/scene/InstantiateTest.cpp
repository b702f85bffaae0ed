/*
 * Checks that instantiating a template copies its whole tree, settings and references, and that
 * the copy then lives on its own. SetUp builds a template whose Holder points to its own parts, to
 * itself and to an object outside the tree. The tests compare the copy with the template, follow
 * the copy's lifecycle through the journal, and place it under a parent or at a given pose. The
 * last ones cover a component that cannot be copied and Refs whose object is gone.
 */
#include <memory>

#include "SceneFixture.hpp"
#include "platform/core/Log.hpp"

using namespace platform;
using namespace scenetest;
using Calls = std::vector<std::string>;

namespace {
struct Limb : Component {
  float length = 0;
};

// Settings and references of the kinds a template's components hold.
struct Holder : Component {
  int value = 0;
  std::string label;
  Ref<GameObject> inner;
  Ref<Limb> innerLimb;
  Ref<GameObject> outside;
  Ref<Holder> self;
  std::vector<Ref<GameObject>> list;
};

// The unique_ptr member removes the copy constructor, which is what makes this component
// impossible to copy.
struct NotCopyable : Component {
  std::unique_ptr<int> handle = std::make_unique<int>(1);
};

class Instantiate : public SceneFixture {
 protected:
  // template: "Ragdoll" / "Rig 1" (Limb) / "RightHandIK"; its Holder points inside and at "world".
  void SetUp() override {
    // A separate root, not part of the template, so references to it must not be redirected in a
    // copy.
    outsideObject = &object("world");
    tmpl = &object("Ragdoll");
    rig = &object("Rig 1", tmpl);
    hand = &object("RightHandIK", rig);
    rig->addComponent<Limb>().length = 0.7f;
    auto& h = tmpl->addComponent<Holder>();
    h.value = 42;
    h.label = "copy me";
    h.inner = hand;
    h.innerLimb = rig->getComponent<Limb>();
    h.outside = outsideObject;
    h.self = &h;
    // One element inside the tree and one outside, so that Refs within a container are checked for
    // both outcomes.
    h.list = {Ref<GameObject>(rig), Ref<GameObject>(outsideObject)};
    tmpl->transform().setLocalPosition({1, 2, 3});
    rig->transform().setLocalPosition({0, 1, 0});
    // The name is copied with the component, so the template and its copies all log as "tmpl".
    tmpl->addComponent<Recorder>(journal, "tmpl");
    tmpl->tag = "Player";
    tmpl->layer = 9;
  }
  GameObject* outsideObject = nullptr;
  GameObject* tmpl = nullptr;
  GameObject* rig = nullptr;
  GameObject* hand = nullptr;
};
}  // namespace

TEST_F(Instantiate, RefsInsideTheCopyPointIntoTheCopyAndOthersStay) {
  frames();
  GameObject& copy = scene().instantiate(*tmpl);
  ASSERT_NE(&copy, tmpl);
  auto* h = copy.getComponent<Holder>();
  ASSERT_NE(h, nullptr);
  // Found by its path within the copy, which also proves that the grandchildren were copied.
  Transform* copyHand = copy.transform().find("Rig 1/RightHandIK");
  ASSERT_NE(copyHand, nullptr);
  EXPECT_NE(&copyHand->gameObject(), hand);
  EXPECT_EQ(h->inner.get(), &copyHand->gameObject());
  EXPECT_EQ(h->innerLimb.get(), copy.transform().child(0)->gameObject().getComponent<Limb>());
  // The self reference must lead to the new Holder; pointing at the template's would tie the copy
  // to an object that may be destroyed.
  EXPECT_EQ(h->self.get(), h);
  EXPECT_EQ(h->outside.get(), outsideObject);
  ASSERT_EQ(h->list.size(), 2u);
  EXPECT_EQ(h->list[0].get(), &copy.transform().child(0)->gameObject());
  EXPECT_EQ(h->list[1].get(), outsideObject);
  // Settings are copied, and the template is untouched.
  EXPECT_EQ(h->value, 42);
  EXPECT_EQ(h->label, "copy me");
  EXPECT_FLOAT_EQ(h->innerLimb->length, 0.7f);
  EXPECT_EQ(copy.tag, "Player");
  EXPECT_EQ(copy.layer, 9);
  auto* th = tmpl->getComponent<Holder>();
  EXPECT_EQ(th->inner.get(), hand);
  EXPECT_EQ(th->self.get(), th);
  // Poses: the root keeps the template's world pose, children their local ones.
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.transform().child(0)->localPosition(), (Vec3{0, 1, 0}));
}

TEST_F(Instantiate, CopyStartsItsLifecycleAtOnceAndOutlivesTheTemplate) {
  frames();
  journal.clear();
  GameObject& copy = scene().instantiate(*tmpl);
  // create and enable run inside instantiate() itself, while start waits for the next frame.
  EXPECT_EQ(journal.events, (Calls{"tmpl.create", "tmpl.enable"}));
  Ref<Holder> h(copy.getComponent<Holder>());
  scene().destroy(*tmpl);
  frames();
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->inner);
  EXPECT_FALSE(h->outside.get() == nullptr);
  // The template started before the journal was cleared, so this one start belongs to the copy;
  // the one destroy is the template's.
  EXPECT_EQ(journal.count("tmpl.start"), 1);
  EXPECT_EQ(journal.count("tmpl.destroy"), 1);
}

TEST_F(Instantiate, InactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
  // Switched off before its first frame, so the template never logs anything and every later entry
  // comes from the copy.
  tmpl->setActive(false);
  frames();
  EXPECT_TRUE(journal.events.empty());
  GameObject& copy = scene().instantiate(*tmpl);
  EXPECT_FALSE(copy.activeSelf());
  frames();
  EXPECT_TRUE(journal.events.empty());
  copy.setActive(true);
  frames();
  EXPECT_EQ(journal.of("tmpl"), (Calls{"create", "enable", "start", "fixed", "update", "late", "gui"}));
}

TEST_F(Instantiate, UnderAParentOrAtAPose) {
  auto& holderParent = object("parent");
  holderParent.transform().setLocalPosition({10, 0, 0});
  GameObject& under = scene().instantiate(*rig, &holderParent.transform());
  EXPECT_EQ(under.transform().parent(), &holderParent.transform());
  // The copy keeps the rig's local position under its new parent: (10, 0, 0) + (0, 1, 0).
  EXPECT_EQ(under.transform().position(), (Vec3{10, 1, 0}));
  EXPECT_EQ(holderParent.transform().childCount(), 1);

  // The given pose replaces the template's own (1, 2, 3), and a turn of 90 degrees about Y swings
  // forward to +X.
  GameObject& placed = scene().instantiate(*tmpl, Vec3{5, 0, 5}, Quat::euler(0, 90, 0));
  EXPECT_EQ(placed.transform().position(), (Vec3{5, 0, 5}));
  Vec3 f = placed.transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
}

TEST_F(Instantiate, ComponentThatCannotBeCopiedIsLeftOutWithALogLine) {
  tmpl->addComponent<NotCopyable>();
  log::memory().clear();
  GameObject& copy = scene().instantiate(*tmpl);
  EXPECT_EQ(copy.getComponent<NotCopyable>(), nullptr);
  // The rest of the object is still copied; only the one component is dropped.
  EXPECT_NE(copy.getComponent<Holder>(), nullptr);
  EXPECT_TRUE(log::memory().contains("cannot be copied"));
}

TEST_F(Instantiate, RefsToDestroyedObjectsReadEmptyAndSlotsAreNotConfused) {
  Ref<GameObject> stale(hand);
  scene().destroy(*hand);
  // The Ref empties once the frame has removed the object.
  frames();
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale.get(), nullptr);
  // New objects reuse freed slots; the old Ref must not see them.
  for (int i = 0; i < 10; ++i) object("new" + std::to_string(i));
  EXPECT_FALSE(stale);
  Ref<GameObject> empty;
  EXPECT_FALSE(empty);
  // A default Ref and one made from null are equal.
  EXPECT_TRUE(empty == Ref<GameObject>(nullptr));
}
