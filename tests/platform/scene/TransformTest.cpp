/*
 * Checks that a transform's world pose follows from its own local pose and those of its parents,
 * and that the way back works too. Most tests use the three-level chain built in SetUp, where
 * turns and scales give results that can be worked out by hand. They change one level, then read
 * the world pose of another, which also shows that poses kept from earlier reads are renewed. The
 * listener tests count how many moves are reported, to a transform itself and from above.
 */
#include "SceneFixture.hpp"

using namespace platform;
using namespace scenetest;

namespace {
void expectVecNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}
// A quaternion and its negative stand for the same rotation, so the dot product may be 1 or -1.
void expectSameRotation(const Quat& a, const Quat& b) { EXPECT_NEAR(std::fabs(Quat::dot(a, b)), 1.0f, 1e-4f); }

struct CountingListener : TransformListener {
  int calls = 0;
  void onTransformChanged(Transform&) override { ++calls; }
};

class Transforms : public SceneFixture {
 protected:
  // parent at (1, 2, 3), yawed 90 degrees, scale 2; child at local (1, 0, 0) pitched 90; grandchild
  // at local (0, 0, 1) with scale (1, 3, 1).
  void SetUp() override {
    parent = &object("parent").transform();
    parent->setLocalPosition({1, 2, 3});
    parent->setLocalRotation(Quat::euler(0, 90, 0));
    parent->setLocalScale({2, 2, 2});
    child = &object("child", &parent->gameObject()).transform();
    child->setLocalPosition({1, 0, 0});
    child->setLocalRotation(Quat::euler(90, 0, 0));
    grand = &object("grand", &child->gameObject()).transform();
    grand->setLocalPosition({0, 0, 1});
    grand->setLocalScale({1, 3, 1});
  }
  // Set in SetUp and owned by the scene, so they hold as long as their objects do.
  Transform *parent, *child, *grand;
};
}  // namespace

TEST_F(Transforms, WorldPoseFollowsTheParentChainWithScale) {
  // Child: parent position + yaw90 * (2 * (1, 0, 0)) = (1, 2, 3) + (0, 0, -2).
  expectVecNear(child->position(), {1, 2, 1});
  // Grandchild: child's local Z after pitch 90 is world down (yaw leaves it), times scale 2.
  expectVecNear(grand->position(), {1, 0, 1});
  expectSameRotation(grand->rotation(), Quat::euler(0, 90, 0) * Quat::euler(90, 0, 0));
  // Scales multiply down the chain: 2 * 1 * (1, 3, 1).
  expectVecNear(grand->lossyScale(), {2, 6, 2});
  expectVecNear(child->forward(), {0, -1, 0});
  // The pitch turns about X and leaves it alone; the parent's yaw then takes +X to -Z.
  expectVecNear(child->right(), {0, 0, -1});
}

TEST_F(Transforms, PointsTakeScaleDirectionsDoNotVectorsDo) {
  const Vec3 p{0.5f, -1, 2};
  Vec3 world = child->transformPoint(p);
  // The chain's scale at the child is 2 on each axis, so it can be applied as a plain factor
  // before the rotation.
  expectVecNear(world, child->position() + child->rotation() * (p * 2.0f));
  expectVecNear(child->inverseTransformPoint(world), p);
  Vec3 dir = child->transformDirection(Vec3::forward());
  EXPECT_NEAR(dir.length(), 1.0f, 1e-5f);
  expectVecNear(child->inverseTransformDirection(dir), Vec3::forward());
  Vec3 vec = child->transformVector(Vec3::forward());
  // Same turn as the direction above, but the scale of 2 stays in the length.
  EXPECT_NEAR(vec.length(), 2.0f, 1e-5f);
  expectVecNear(child->inverseTransformVector(vec), Vec3::forward());
  // Through the grandchild's non-uniform scale too.
  Vec3 gp = grand->transformPoint({1, 1, 1});
  expectVecNear(grand->inverseTransformPoint(gp), {1, 1, 1});
}

TEST_F(Transforms, SettingWorldPoseUnderAParentWritesTheMatchingLocalPose) {
  // The position given is in world space, so reading it back passes through the child's and
  // parent's turn and scale again.
  grand->setPosition({5, 5, 5});
  expectVecNear(grand->position(), {5, 5, 5});
  Quat want = Quat::euler(10, 20, 30);
  grand->setRotation(want);
  expectSameRotation(grand->rotation(), want);
  child->setPositionAndRotation({0, 0, 0}, Quat::identity());
  expectVecNear(child->position(), {0, 0, 0});
  expectSameRotation(child->rotation(), Quat::identity());
  child->setEulerAngles({0, 45, 0});
  // A turn about one axis has a plain set of angles to read back, so the numbers can be compared
  // directly.
  expectVecNear(child->eulerAngles(), {0, 45, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  Vec3 wp = grand->position();
  Quat wr = grand->rotation();
  grand->setParent(nullptr);
  expectVecNear(grand->position(), wp);
  expectSameRotation(grand->rotation(), wr);
  // With no parent left, the scale once shared along the chain has to sit in the local one.
  expectVecNear(grand->localScale(), {2, 6, 2});
  grand->setParent(parent);
  expectVecNear(grand->position(), wp);
  // Passing false keeps the local numbers instead. They were worked out under parent one step
  // earlier, so they equal wp seen from parent, though the object now hangs under child.
  grand->setParent(child, false);
  expectVecNear(grand->localPosition(), parent->inverseTransformPoint(wp));
}

TEST_F(Transforms, RotateTranslateAndLookAt) {
  Transform& t = object("free").transform();
  t.rotate({0, 90, 0});
  t.translate(Vec3::forward());  // along its own forward: world +X
  expectVecNear(t.position(), {1, 0, 0});
  // Passing true moves along the world's axes, so this goes to +Z in spite of the yaw.
  t.translate(Vec3::forward(), true);
  expectVecNear(t.position(), {1, 0, 1});
  t.rotate({90, 0, 0}, true);  // about world X
  // A turn about a world axis goes on the left of the rotation already there; a local one would go
  // on the right.
  expectSameRotation(t.rotation(), Quat::euler(90, 0, 0) * Quat::euler(0, 90, 0));
  // From (1, 0, 1) the target lies straight along +Z, and the earlier pitch is replaced, so up is
  // +Y again.
  t.lookAt({1, 0, 5});
  expectVecNear(t.forward(), {0, 0, 1});
  expectVecNear(t.up(), {0, 1, 0});
  Quat before = t.rotation();
  t.lookAt(t.position());  // no direction: unchanged
  expectSameRotation(t.rotation(), before);
}

TEST_F(Transforms, ListenersHearTheirOwnAndParentMovesExceptWhenMuted) {
  CountingListener l;
  grand->addListener(&l);
  parent->setLocalPosition({0, 0, 0});
  grand->setLocalScale({1, 1, 1});
  // One call for the parent's move and one for its own scale.
  EXPECT_EQ(l.calls, 2);
  Transform::setMutedListener(&l);
  grand->setLocalPosition({0, 0, 2});
  // The muted listener is static, shared by all transforms, so it has to be cleared or l would
  // stay muted past this point.
  Transform::setMutedListener(nullptr);
  EXPECT_EQ(l.calls, 2);
  // The transform was given the address of a local, so it must be told to forget l before l goes
  // out of scope.
  grand->removeListener(&l);
  parent->setLocalPosition({1, 0, 0});
  EXPECT_EQ(l.calls, 2);
}

// World poses are kept between changes: each read after a change anywhere above must see it.
TEST_F(Transforms, KeptWorldPosesFollowEveryChangeAbove) {
  Transform& other = object("other").transform();
  other.setLocalPosition({10, 0, 0});
  // Reading first makes sure a pose has been worked out, so a stale one would show in the checks
  // below.
  const Vec3 before = grand->position();
  (void)other.position();
  parent->setLocalPosition({1, 5, 3});
  // Only the parent's height changed, from 2 to 5, which moves the whole chain up by 3.
  expectVecNear(grand->position(), before + Vec3{0, 3, 0});
  child->setLocalScale({1, 1, 1});
  // The grandchild's local (0, 0, 1) is doubled by the parent's scale before the child's rotation
  // turns it.
  expectVecNear(grand->position(), child->position() + child->rotation() * Vec3{0, 0, 2});
  // Moving a child leaves the parent's pose alone; re-parenting takes the new parent's.
  const Vec3 childAt = child->position();
  grand->setLocalPosition({0, 0, 4});
  expectVecNear(child->position(), childAt);
  // Keeps the local (0, 0, 4), now counted from other at (10, 0, 0) with no turn or scale.
  grand->setParent(&other, false);
  expectVecNear(grand->position(), {10, 0, 4});
  other.setLocalRotation(Quat::euler(0, 90, 0));
  // A yaw of 90 takes the offset of 4 from +Z to +X, giving 10 + 4.
  expectVecNear(grand->position(), {14, 0, 0});
  // A copy of a moved branch starts from the branch's pose.
  GameObject& copy = world.scene().instantiate(other.gameObject());
  expectVecNear(copy.transform().child(0)->position(), {14, 0, 0});
}

// Notices skip branches without listeners; one added later deep down is still told.
TEST_F(Transforms, AListenerAddedDeepDownLaterHearsItsParentsMove) {
  // Moves the parent while nothing listens below, so the listener added next must undo any
  // skipping set up by then.
  parent->setLocalPosition({0, 0, 0});
  CountingListener l;
  grand->addListener(&l);
  parent->setLocalPosition({0, 1, 0});
  EXPECT_EQ(l.calls, 1);
  grand->removeListener(&l);
  parent->setLocalPosition({0, 2, 0});
  EXPECT_EQ(l.calls, 1);
  // Hangs one level deeper than the listener just removed, so the path down to it has to be marked
  // afresh.
  Transform& late = object("late", &grand->gameObject()).transform();
  late.addListener(&l);
  parent->setLocalPosition({0, 3, 0});
  EXPECT_EQ(l.calls, 2);
  // Counts as a change of its own, and cuts it off from the parent's later moves.
  late.setParent(nullptr);
  parent->setLocalPosition({0, 4, 0});
  EXPECT_EQ(l.calls, 3) << "its own re-parenting, then no more";
  late.removeListener(&l);
}
