// The game's characters: the rider's bones and rig as the rider code looks them up, the rider
// seated with hands and feet where the rig puts them, the ragdoll template, and the character
// files' refusal of bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/characters/CharacterAnimations.hpp"
#include "content/characters/CharacterFiles.hpp"
#include "content/characters/OnFootCharacter.hpp"
#include "content/characters/RagdollPrefab.hpp"
#include "content/characters/RiderPrefab.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/MultiAimConstraint.hpp"
#include "platform/animation/MultiParentConstraint.hpp"
#include "platform/animation/Rig.hpp"
#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

using namespace platform;
namespace fs = std::filesystem;
namespace h = content::humanoid;

// The rider of the test track: the object below the bike that carries the Animator.
Animator* trackRider(testing_support::TestWorld& w) {
  // Returns null when the track has no bike, and the tests assert on that before using the rider.
  TarvoScripts::MotoController* bike = w.makeTrack();
  if (!bike) return nullptr;
  return bike->gameObject().getComponentInChildren<Animator>();
}

TEST(Rider, CarriesTheBoneNamesAndRigPathsTheRiderCodeLooksUp) {
  testing_support::TestWorld w;
  Animator* rider = trackRider(w);
  ASSERT_NE(rider, nullptr);
  Transform& r = rider->transform();
  // A bare name without a slash reaches only a direct child, and the ragdoll's hips are looked up
  // the same way further down.
  ASSERT_NE(r.find("mixamorig:Hips"), nullptr) << "the hips are a direct child";
  // Each name goes through the bone table and then through the path the table gives. The index is
  // checked first, so an unknown name fails the expectation and never reaches bonePath.
  for (const char* name : {"Hips", "Spine", "Spine1", "Spine2", "Neck", "Head", "LeftShoulder", "LeftArm", "LeftForeArm",
                           "LeftHand", "RightShoulder", "RightArm", "RightForeArm", "RightHand", "LeftUpLeg", "LeftLeg",
                           "LeftFoot", "LeftToeBase", "RightUpLeg", "RightLeg", "RightFoot", "RightToeBase"})
    EXPECT_EQ(h::boneByName(std::string("mixamorig:") + name) >= 0 &&
                  r.find(h::bonePath(h::boneByName(std::string("mixamorig:") + name))) != nullptr,
              true)
        << name;
  // These six are all two-bone constraints, the chest included. The hips and the head use other
  // constraint types and are checked on their own below.
  for (const char* path : {"Rig 1/RightFootIK", "Rig 1/RightHandIK", "Rig 1/LeftFootIK", "Rig 1/LeftFootIdleIK",
                           "Rig 1/LeftHandIK", "Rig 1/ChestIK"}) {
    Transform* t = r.find(path);
    ASSERT_NE(t, nullptr) << path;
    auto* ik = t->gameObject().getComponent<TwoBoneIKConstraint>();
    ASSERT_NE(ik, nullptr) << path;
    // A two-bone constraint needs the three joints of its chain and a target; one lost reference
    // would leave that limb unsolved.
    EXPECT_TRUE(ik->root && ik->mid && ik->tip && ik->target) << path;
  }
  Transform* hip = r.find("Rig 1/HipIK");
  ASSERT_NE(hip, nullptr);
  auto* mp = hip->gameObject().getComponent<MultiParentConstraint>();
  ASSERT_TRUE(mp && !mp->sources.empty() && mp->sources[0].object);
  EXPECT_NE(hip->parent()->gameObject().getComponent<Rig>(), nullptr) << "the rig sits on the hip target's parent";
  auto* aim = r.find("Rig 1/HeadIK")->gameObject().getComponent<MultiAimConstraint>();
  ASSERT_TRUE(aim && !aim->sources.empty() && aim->sources[0].object);
  for (const char* p : {"Speed"}) EXPECT_TRUE(rider->hasParameter(p));
  EXPECT_TRUE(rider->hasParameter("isAirborne"));
  // The ragdoll template, put where the game puts it (the chassis height under the rider), has
  // its hips where the seated rider's are.
  GameObject* rag = nullptr;
  for (GameObject* g : w.scene().roots())
    if (g->name == "RiderRagdoll") rag = g;
  ASSERT_NE(rag, nullptr);
  EXPECT_FALSE(rag->activeSelf());
  // The rider's parent is the chassis, and its world height is where the ragdoll's root would be
  // placed.
  const float chassisY = rider->gameObject().transform().parent()->position().y;
  // The template is inactive and has not been moved to the bike, so its hips' world height is
  // worked out: chassis height plus the hips' local height. This holds while the ragdoll's root is
  // upright and unscaled.
  const float ragHips = chassisY + rag->transform().find("mixamorig:Hips")->localPosition().y;
  EXPECT_NEAR(ragHips, r.find("mixamorig:Hips")->position().y, 0.05f);
  // The state is read back with no step in between, so `play` has to take effect at once.
  rider->play("OffBike");
  EXPECT_EQ(rider->currentStateName(), "OffBike");
  rider->play("OnBike");
  // The state and the clip it plays have different names: OnBike is the state, MotoIdle the clip.
  EXPECT_EQ(rider->currentClipName(), "MotoIdle");
}

TEST(Rider, SitsWithHandsOnTheGripsAndFeetOnThePegs) {
  testing_support::TestWorld w;
  Animator* rider = trackRider(w);
  ASSERT_NE(rider, nullptr);
  // 0.4 s of simulation, so that the animator and the rig have posed the body before anything is
  // measured.
  w.step(20);
  Transform& r = rider->transform();
  // Compares world positions of a bone and of the Target object below its constraint. It shows
  // that the solver reached the target, not that the target itself is on the grip or the peg.
  auto near = [&](const char* bone, const char* ik, float tolerance) {
    Vec3 b = r.find(h::bonePath(h::boneByName(bone)))->position();
    Vec3 t = r.find(std::string("Rig 1/") + ik + "/Target")->position();
    EXPECT_LT(Vec3::distance(b, t), tolerance) << bone;
  };
  near("mixamorig:RightHand", "RightHandIK", 0.01f);
  near("mixamorig:LeftHand", "LeftHandIK", 0.01f);
  near("mixamorig:RightFoot", "RightFootIK", 0.01f);
  EXPECT_EQ(rider->currentClipName(), "MotoIdle");
  // Standing still the left foot is down, beside the bike and near the ground.
  Vec3 leftFoot = r.find(h::bonePath(h::LeftFoot))->position();
  Vec3 ground = r.find("Rig 1/LeftFootIdleIK/Target")->position();
  // The resting foot is allowed 5 cm, where the hands and the foot on its peg are allowed 1 cm.
  EXPECT_LT(Vec3::distance(leftFoot, ground), 0.05f);

  // Riding away: the clip changes and the left foot goes up onto its peg.
  w.press("Up");
  w.stepSeconds(3);
  EXPECT_EQ(rider->currentClipName(), "MotoIdleToStart");
  // The left foot has two constraints, one for standing and one for riding. Reaching the peg to 1
  // cm shows that the standing one has let go.
  near("mixamorig:LeftFoot", "LeftFootIK", 0.01f);
  // Under hard acceleration the body sways back and the throttle hand turns with the gear:
  // the arm, stretched, lags its target a little.
  near("mixamorig:RightHand", "RightHandIK", 0.03f);
}

TEST(Rider, RigWeightZeroLeavesTheClipPose) {
  testing_support::TestWorld w;
  Animator* rider = trackRider(w);
  ASSERT_NE(rider, nullptr);
  auto* rig = rider->transform().find("Rig 1")->gameObject().getComponent<Rig>();
  rig->setWeight(0);
  // The new weight shows only once the pose has been evaluated again, so a few steps run before
  // measuring.
  w.step(5);
  Vec3 hand = rider->transform().find(h::bonePath(h::RightHand))->position();
  Vec3 grip = rider->transform().find("Rig 1/RightHandIK/Target")->position();
  // The lower bound is twice the 1 cm allowed to a seated hand. Without it, that test could pass
  // on the clip alone and say nothing about the rig.
  EXPECT_GT(Vec3::distance(hand, grip), 0.02f) << "the clip alone does not reach the grip exactly";
}

TEST(Ragdoll, TemplateWeighsAnAdultAndIsTaggedToFollowAPose) {
  testing_support::TestWorld w;
  auto look = content::loadCharacterDescription(content::characterAssetPath("rider.json"));
  ASSERT_TRUE(look);
  content::CharacterParts rag = content::buildRagdollTemplate(w.scene(), *look);
  EXPECT_FALSE(rag.root->activeSelf());
  float mass = 0;
  int joints = 0;
  // Not every bone is a limb with a body of its own, so both components are optional here and
  // bones without them add nothing.
  for (GameObject* b : rag.bones) {
    if (auto* body = b->getComponent<RigidBody>()) mass += body->mass();
    if (b->getComponent<ConfigurableJoint>()) ++joints;
  }
  EXPECT_NEAR(mass, 75.0f, 3.0f);
  // Each limb but one hangs from another by a joint. The one without is the root of the tree, so a
  // ragdoll of eleven limbs would have ten joints.
  EXPECT_EQ(joints, static_cast<int>(content::ragdollLimbs().size()) - 1);
  EXPECT_EQ(rag.bones[h::Hips]->name, "mixamorig:Hips");
  // A copy of the template is a ragdoll of its own: its skin follows its own bones.
  GameObject& copy = w.scene().instantiate(*rag.root, Vec3{0, 1, 0}, Quat::identity());
  copy.setActive(true);
  Transform* copyHips = copy.transform().find("mixamorig:Hips");
  ASSERT_NE(copyHips, nullptr);
  // Compares addresses: the copy must have a hips object of its own, not a reference to the
  // template's.
  EXPECT_NE(copyHips, &rag.bones[h::Hips]->transform());
  EXPECT_NE(copyHips->gameObject().getComponent<RigidBody>(), nullptr);
  auto* skin = copy.getComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  // Copying has to redirect the skin's bone references to the copied bones. If they still pointed
  // at the template, the copy would fall while its mesh stayed with the inactive original.
  EXPECT_EQ(skin->bones[h::Hips].get(), &copyHips->gameObject());
  // The pose is built in the same scene as the template and its copy, so the tag lookup below has
  // to find this one and not either of them.
  content::CharacterParts pose = content::buildFollowedPose(w.scene(), *look);
  w.step(1);
  EXPECT_EQ(w.scene().findWithTag("AnimationToFollow"), pose.root);
  EXPECT_EQ(pose.root->transform().find("mixamorig:Hips")->gameObject().tag, "TrackedLimb");
}

TEST(Ragdoll, FallsAndComesToRestWithEveryJointHeld) {
  testing_support::TestWorld w;
  w.makeGround();
  auto look = content::loadCharacterDescription(content::characterAssetPath("rider.json"));
  ASSERT_TRUE(look);
  content::CharacterParts rag = content::buildRagdollTemplate(w.scene(), *look);
  // Dropped from a metre up, tipped forward and turned, with a limb bent: it lands in a heap.
  rag.root->transform().setPositionAndRotation({0, 1.0f, 0}, Quat::euler(35, 20, 10));
  rag.bones[h::LeftArm]->transform().setLocalRotation(Quat::euler(0, 0, 60));
  rag.root->setActive(true);
  w.stepSeconds(5);
  float worst = 0, fastest = 0;
  for (GameObject* b : rag.bones) {
    auto* j = b->getComponent<ConfigurableJoint>();
    // Bones with no joint, the root limb among them, have nothing that could come apart.
    if (!j) continue;
    RigidBody* up = j->connectedBody().get();
    ASSERT_NE(up, nullptr);
    // A joint holds one point given twice, in the space of each body it connects. Brought into
    // world space the two should coincide, and the distance between them is how far the joint has
    // been pulled open.
    Vec3 mine = b->transform().transformPoint(j->anchor());
    Vec3 theirs = up->transform().transformPoint(j->connectedAnchor());
    worst = std::max(worst, Vec3::distance(mine, theirs));
    fastest = std::max(fastest, b->getComponent<RigidBody>()->velocity().length());
    EXPECT_TRUE(b->transform().position().isFinite());
  }
  EXPECT_LT(worst, 0.05f) << "a joint came apart";
  EXPECT_LT(fastest, 0.3f) << "still moving after 5 s";
  Vec3 hips = rag.bones[h::Hips]->transform().position();
  // Hips below 0 would have gone through the ground; above 0.5 m the body would still be propped
  // up.
  EXPECT_GT(hips.y, 0.0f);
  EXPECT_LT(hips.y, 0.5f) << "lying on the ground";
}

// A folder for the test's own character files.
class CharacterFiles : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so tests do not overwrite each other's file. The
  // log is shared by the whole process and is emptied so that only this test's errors are
  // searched.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("chars_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
    log::memory().clear();
  }
  // The stream closes at the end of its statement, so the file is complete when the path is
  // returned. Every call writes the same file and replaces the text before it.
  std::string write(const std::string& text) {
    std::ofstream(dir_ / "file.json") << text;
    return (dir_ / "file.json").string();
  }
  // A single Error line has to hold both the path and the expected words. A warning, or two lines
  // with one half each, does not count.
  bool named(const std::string& path, const std::string& mentions) const {
    for (const auto& line : log::memory().lines())
      if (line.level == log::Level::Error && line.text.find(path) != std::string::npos && line.text.find(mentions) != std::string::npos)
        return true;
    return false;
  }
  fs::path dir_;
};

TEST_F(CharacterFiles, GameFilesLoad) {
  auto rider = content::loadCharacterDescription(content::characterAssetPath("rider.json"));
  ASSERT_TRUE(rider);
  EXPECT_EQ(rider->outfit, "rider");
  // One colour for each part of the outfit, neither fewer nor more.
  EXPECT_EQ(rider->colours.size(), content::outfitParts("rider").size());
  EXPECT_TRUE(content::loadCharacterDescription(content::characterAssetPath("street.json")));
  auto clips = content::loadClipFile(content::characterAssetPath("clips/riding.json"));
  ASSERT_TRUE(clips);
  EXPECT_TRUE(content::loadClipFile(content::characterAssetPath("clips/onfoot.json")));
  EXPECT_NE(content::riderController(), nullptr);
  // validate returns a description of what is wrong, so an empty string means that it found
  // nothing.
  EXPECT_EQ(content::onFootController(1.76f)->validate(), "");
}

TEST_F(CharacterFiles, MalformedCharacterIsRefusedNamingFileAndField) {
  // A complete set of colours for the street outfit, shared by the cases that test something else,
  // so that each of those files has just one thing wrong with it.
  const std::string colours = R"("colours": {"skin": [1,1,1], "hair": [0,0,0], "shirt": [1,0,0], "trousers": [0,0,1], "shoes": [1,1,1]})";
  struct Case {
    const char* what;
    std::string text, mentions;
  } cases[] = {
      {"missing height", R"({"name": "A", "outfit": "street", "build": 1, )" + colours + "}", "field 'height' is missing"},
      {"height out of range", R"({"name": "A", "outfit": "street", "height": 4, "build": 1, )" + colours + "}",
       "field 'height' is 4"},
      {"unknown outfit", R"({"name": "A", "outfit": "gown", "height": 1.7, "build": 1, )" + colours + "}", "field 'outfit'"},
      {"colour missing", R"({"name": "A", "outfit": "street", "height": 1.7, "build": 1, "colours": {"skin": [1,1,1]}})",
       "field 'colours.hair' is missing"},
      {"colour mistyped", R"({"name": "A", "outfit": "street", "height": 1.7, "build": 1, "colours": {"skin": "pink", "hair": [0,0,0], "shirt": [1,0,0], "trousers": [0,0,1], "shoes": [1,1,1]}})",
       "field 'colours.skin'"},
      {"misspelt field", R"({"name": "A", "outfit": "street", "height": 1.7, "build": 1, "hieght": 2, )" + colours + "}",
       "field 'hieght' is not a known field"},
      {"not JSON", R"({"name": )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // All cases write to the same path, so an error left from the case before could satisfy the
    // search for this one.
    log::memory().clear();
    const std::string path = write(c.text);
    EXPECT_FALSE(content::loadCharacterDescription(path)) << c.what;
    EXPECT_TRUE(named(path, c.mentions)) << c.what << ": no error naming the file and \"" << c.mentions << "\"";
  }
}

TEST_F(CharacterFiles, MalformedClipFileIsRefusedNamingFileAndField) {
  // The expected field names are dotted paths with indices counted from 0: `clips.0.keys.1.t` is
  // the time of the second key of the first clip.
  struct Case {
    const char* what;
    std::string text, mentions;
  } cases[] = {
      {"no clips", R"({"clips": []})", "field 'clips' must be a list of at least 1"},
      {"unknown bone", R"({"clips": [{"name": "A", "length": 1, "loop": true, "keys": [{"t": 0, "pose": {"mixamorig:Tail": [0,0,0]}}]}]})",
       "field 'clips.0.keys.0.pose.mixamorig:Tail' names no bone"},
      {"keys out of order", R"({"clips": [{"name": "A", "length": 1, "loop": false, "keys": [{"t": 0.5, "pose": {}}, {"t": 0.2, "pose": {}}]}]})",
       "field 'clips.0.keys.1.t' must come after"},
      {"key past the end", R"({"clips": [{"name": "A", "length": 1, "loop": false, "keys": [{"t": 2, "pose": {}}]}]})",
       "field 'clips.0.keys.0.t' is 2"},
      {"short rotation", R"({"clips": [{"name": "A", "length": 1, "loop": false, "keys": [{"t": 0, "pose": {"mixamorig:Head": [1, 2]}}]}]})",
       "field 'clips.0.keys.0.pose.mixamorig:Head' must be a list of 3 numbers"},
      {"no length", R"({"clips": [{"name": "A", "loop": false, "keys": [{"t": 0, "pose": {}}]}]})", "field 'clips.0.length' is missing"},
      {"pose not an object", R"({"clips": [{"name": "A", "length": 1, "loop": false, "keys": [{"t": 0, "pose": 3}]}]})",
       "field 'clips.0.keys.0.pose' must be an object"},
  };
  for (const Case& c : cases) {
    log::memory().clear();
    const std::string path = write(c.text);
    EXPECT_FALSE(content::loadClipFile(path)) << c.what;
    EXPECT_TRUE(named(path, c.mentions)) << c.what << ": no error naming the file and \"" << c.mentions << "\"";
  }
}

TEST_F(CharacterFiles, KeysInheritUnnamedBonesAndLoopsCloseOnTheirFirstKey) {
  const std::string path = write(R"({"clips": [{"name": "Nod", "length": 2, "loop": true, "keys": [
      {"t": 0, "pose": {"mixamorig:Head": [20, 0, 0], "mixamorig:Spine": [0, 10, 0]}},
      {"t": 1, "pose": {"mixamorig:Head": [-20, 0, 0]}}]}]})");
  auto clips = content::loadClipFile(path);
  ASSERT_TRUE(clips);
  // The clip and the tracks found in it belong to `clips`, which has to live as long as they are
  // used.
  const AnimationClip& c = *(*clips)[0];
  const auto* head = c.findTrack(h::bonePath(h::Head));
  const auto* spine = c.findTrack(h::bonePath(h::Spine));
  ASSERT_TRUE(head && spine);
  // The key at 1 s leaves out the spine, so the 10 degrees given at 0 s must still hold there. A
  // bone reset to rest by the omission would read 0.
  EXPECT_NEAR(Quat::angle(AnimationClip::sample(spine->rotation, 1.0f), Quat::euler(0, 10, 0)), 0, 0.1f);
  // No key is written at 2 s. The loop is closed by repeating the first key at the clip's end,
  // which gives 20 degrees again.
  EXPECT_NEAR(Quat::angle(AnimationClip::sample(head->rotation, 2.0f), Quat::euler(20, 0, 0)), 0, 0.1f);
  // Halfway between -20 degrees at 1 s and the closing 20 at 2 s the head is level.
  EXPECT_NEAR(Quat::angle(AnimationClip::sample(head->rotation, 1.5f), Quat::identity()), 0, 0.1f);
}

}  // namespace

namespace {

// A walking character carried by its clip's root motion: the foot on the ground stays put
// while the body passes over it (planted, not sliding), and the body covers the clip's speed.
TEST(OnFoot, WalkingFeetStayPlantedWhileTheBodyMovesOn) {
  testing_support::TestWorld w;
  auto c = content::spawnOnFootCharacter(w.scene(), "street.json");
  ASSERT_TRUE(c);
  // Without root motion the clip would play on the spot and the distance travelled below would be
  // 0.
  c->animator->applyRootMotion = true;
  c->animator->setFloat("Speed", 0.35f);  // walking alone
  // 0.6 s for the walk to settle before the start position is taken.
  w.step(30);
  Transform* foot = c->root->transform().find(h::bonePath(h::LeftFoot));
  // The ankle's height in the rest pose of a 1.76 m body, the level at which the foot counts as
  // standing. It has to match the height of the character spawned above.
  const float ankle = h::restPosition(h::LeftFoot, 1.76f).y;
  const Vec3 start = c->root->transform().position();
  float slide = 0;
  int planted = 0;
  Vec3 last = foot->position();
  bool wasDown = false;
  const int frames = 100;  // two seconds: about two strides
  for (int i = 0; i < frames; ++i) {
    w.step(1);
    Vec3 p = foot->position();
    const bool down = p.y < ankle + 0.01f;
    // Movement counts only between two frames that both have the foot down. The frame in which it
    // lands still contains part of the swing and would be taken for sliding.
    if (down && wasDown) {
      // Heights are set to 0, so the ankle rising or sinking a little as the foot rolls is not
      // counted as slide.
      slide += Vec3::distance(Vec3{p.x, 0, p.z}, Vec3{last.x, 0, last.z});
      ++planted;
    }
    wasDown = down;
    last = p;
  }
  const float travelled = Vec3::distance(c->root->transform().position(), start);
  // 100 frames of 0.02 s are 2 s, so the body should have covered about 2.7 m.
  EXPECT_NEAR(travelled / (frames * w.dt()), 1.35f, 0.05f) << "the walk's root speed";
  // This has to stop the test when it fails, because the average below divides by `planted`.
  ASSERT_GT(planted, 20) << "the foot is on the ground for much of the stride";
  // The body moves 2.7 cm a frame; a planted foot moves a small part of that.
  EXPECT_LT(slide / static_cast<float>(planted), 0.004f);
}

}  // namespace
