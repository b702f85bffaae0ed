/*
 * Checks the ways to look things up in a scene: children by index or path, objects by tag or name,
 * components by type, and the parent links these rely on. Every test starts from the same small
 * tree, built and run for one frame in SetUp. Lookups through a Transform also see inactive
 * children, while lookups through the scene skip inactive objects unless told to include them.
 */
#include "SceneFixture.hpp"

using namespace platform;
using namespace scenetest;

namespace {
struct Marker : Component {};
// No object ever gets one, so a search for it has to come back empty.
struct OtherMarker : Component {};

class Find : public SceneFixture {
 protected:
  // Bike / "Rig 1" / { "RightHandIK", "LeftHandIK" }, plus a hidden "Ghost" root.
  void SetUp() override {
    bike = &object("Bike");
    rig = &object("Rig 1", bike);
    // Created before the left hand, which makes it child 0 and the left hand child 1.
    right = &object("RightHandIK", rig);
    left = &object("LeftHandIK", rig);
    ghost = &object("Ghost");
    bike->tag = "Motos";
    ghost->tag = "Motos";
    ghost->addComponent<Marker>();
    left->addComponent<Marker>();
    // The ghost shares its tag and its Marker with active objects, so a search that forgot about
    // activity would count two instead of one.
    ghost->setActive(false);
    frames();
  }
  GameObject *bike, *rig, *right, *left, *ghost;
};
}  // namespace

TEST_F(Find, ChildrenByIndexAndByPath) {
  EXPECT_EQ(rig->transform().childCount(), 2);
  EXPECT_EQ(rig->transform().child(0), &right->transform());
  EXPECT_EQ(rig->transform().child(1), &left->transform());
  // An index past either end gives null instead of failing.
  EXPECT_EQ(rig->transform().child(2), nullptr);
  EXPECT_EQ(rig->transform().child(-1), nullptr);
  EXPECT_EQ(left->transform().siblingIndex(), 1);
  EXPECT_EQ(bike->transform().find("Rig 1/RightHandIK"), &right->transform());
  EXPECT_EQ(bike->transform().find("Rig 1"), &rig->transform());
  EXPECT_EQ(bike->transform().find("Rig 1/Missing"), nullptr);
  EXPECT_EQ(bike->transform().find("RightHandIK"), nullptr);  // paths start at direct children
  EXPECT_EQ(bike->transform().find(""), nullptr);
  // Inactive children are still found by path, as template set-up needs.
  rig->setActive(false);
  EXPECT_EQ(bike->transform().find("Rig 1/LeftHandIK"), &left->transform());
}

TEST_F(Find, ByTagAndNameFindOnlyActiveObjects) {
  EXPECT_EQ(scene().findWithTag("Motos"), bike);
  EXPECT_EQ(scene().findGameObjectsWithTag("Motos").size(), 1u);
  EXPECT_EQ(scene().findWithTag("Nobody"), nullptr);
  // A bare name matches at any depth, whereas a name with slashes is a path that begins at a root
  // object; a leading slash is accepted too.
  EXPECT_EQ(scene().find("LeftHandIK"), left);
  EXPECT_EQ(scene().find("Bike/Rig 1/LeftHandIK"), left);
  EXPECT_EQ(scene().find("/Bike/Rig 1"), rig);
  EXPECT_EQ(scene().find("Ghost"), nullptr);
  EXPECT_EQ(scene().find("Rig 1/LeftHandIK"), nullptr);  // not a root

  ghost->setActive(true);
  EXPECT_EQ(scene().findGameObjectsWithTag("Motos").size(), 2u);
  // The hand's own active flag is untouched; an inactive parent is enough to hide it from both
  // forms of the search.
  rig->setActive(false);
  EXPECT_EQ(scene().find("LeftHandIK"), nullptr);
  EXPECT_EQ(scene().find("Bike/Rig 1/LeftHandIK"), nullptr);
}

TEST_F(Find, ObjectOfTypeFollowsObjectActivityUnlessAsked) {
  EXPECT_EQ(scene().findObjectOfType<Marker>(), left->getComponent<Marker>());
  EXPECT_EQ(scene().findObjectsOfType<Marker>().size(), 1u);
  // Passing true adds the Marker on the inactive ghost.
  EXPECT_EQ(scene().findObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(scene().findObjectOfType<OtherMarker>(), nullptr);
  // A disabled component on an active object is still found, as the object's own lookup finds it.
  left->getComponent<Marker>()->setEnabled(false);
  EXPECT_EQ(scene().findObjectOfType<Marker>(), left->getComponent<Marker>());
  EXPECT_EQ(scene().findObjectsOfType<Marker>().size(), 1u);
  left->setActive(false);
  EXPECT_EQ(scene().findObjectOfType<Marker>(), nullptr);
  EXPECT_NE(scene().findObjectOfType<Marker>(true), nullptr);
  // Base types match their derived components.
  EXPECT_EQ(scene().findObjectsOfType<Component>(true).size(), 2u);
}

TEST_F(Find, ReparentingKeepsTheTreeConsistentAndRefusesCycles) {
  right->transform().setParent(&bike->transform());
  EXPECT_EQ(rig->transform().childCount(), 1);
  // The hand is appended after "Rig 1", so it becomes child 1 of the bike.
  EXPECT_EQ(bike->transform().child(1), &right->transform());
  bike->transform().setParent(&right->transform());  // would make a cycle
  // The refused call leaves the bike a root, as it was.
  EXPECT_EQ(bike->transform().parent(), nullptr);
  EXPECT_TRUE(right->transform().isChildOf(bike->transform()));
  EXPECT_EQ(&right->transform().root()->gameObject(), bike);
  // Moving under an inactive parent deactivates.
  right->transform().setParent(&ghost->transform());
  ghost->setActive(false);
  // Nothing switched the hand itself off; its state follows from the ghost above it.
  EXPECT_FALSE(right->activeInHierarchy());
}
