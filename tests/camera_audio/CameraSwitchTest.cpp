// The camera switches: the toggler's cycle and its two object groups, the two-camera swap, and
// the chase camera's target through a crash.
#include <gtest/gtest.h>

#include <vector>

#include "camera_audio/CameraToggler.hpp"
#include "camera_audio/MotoCamera.hpp"
#include "camera_audio/MotoTPSCamSwitch.hpp"
#include "camera_audio/TrocarCamera.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "rider/MotoStatus.hpp"

using platform::GameObject;

namespace {

// The world holds the objects, and the raw pointers here refer to them for as long as it lives.
// Tests call build() themselves because each chooses its number of cameras.
struct Toggler : testing::Test {
  platform::World world;
  std::vector<GameObject*> cams;
  GameObject* shown = nullptr;   // in Objetos
  GameObject* first = nullptr;   // in can1
  CameraToggler* toggler = nullptr;

  // Fills the toggler's lists before the first frame, so that frame already sets the starting
  // state of cameras and groups from complete lists.
  void build(int count) {
    auto& holder = world.scene().createObject("Cameras");
    toggler = &holder.addComponent<CameraToggler>();
    for (int i = 0; i < count; ++i) {
      cams.push_back(&world.scene().createObject("Cam"));
      cams.back()->addComponent<platform::Camera>();
      toggler->Cameras.emplace_back(cams.back());
    }
    shown = &world.scene().createObject("Objetos");
    first = &world.scene().createObject("can1");
    toggler->Objetos = {shown};
    toggler->can1 = {first};
    world.frame(0.02f);
  }
  // Gives the index of the one active camera, or -2 when none or several are on. Comparing the
  // result with an index therefore also checks that the others are off: with cameras 0 and 2 both
  // on, n is 2 and the result is -2.
  int active() const {
    int found = -1, n = 0;
    for (size_t i = 0; i < cams.size(); ++i)
      if (cams[i]->activeSelf()) found = static_cast<int>(i), ++n;
    return n == 1 ? found : -2;
  }
};

TEST_F(Toggler, FourPressesOverThreeCamerasShowOneTwoZeroOne) {
  build(3);
  EXPECT_EQ(active(), 0);
  std::vector<int> seen;
  // No frame runs between the presses, so toggleCam() must switch the cameras itself. From camera
  // 0 the presses give 1 and 2, the third wraps to 0 and the fourth gives 1 again.
  for (int i = 0; i < 4; ++i) {
    toggler->toggleCam();
    seen.push_back(active());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(Toggler, CameraOneShowsItsGroupFromTheNextFrameAndSwitchingAwayReverses) {
  build(3);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(first->activeSelf());
  toggler->toggleCam();
  EXPECT_FALSE(first->activeSelf()) << "the groups follow in the frame step";
  world.frame(0.02f);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(shown->activeSelf());
  // This press moves from camera 1 to camera 2, so the test covers leaving camera 1 for another
  // camera and not just for the starting one.
  toggler->toggleCam();
  world.frame(0.02f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(Toggler, ASingleCameraStaysActiveAndNeverShowsCameraOnesGroup) {
  build(1);
  // With one camera the next index wraps straight back to 0, so index 1, which can1 belongs to, is
  // never reached. A frame follows each press because the groups change there.
  for (int i = 0; i < 3; ++i) {
    toggler->toggleCam();
    world.frame(0.02f);
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(toggler->currentCam, 0);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
  }
}

TEST(Trocar, StartsOnTheFirstCameraAndEachPressSwaps) {
  platform::World world;
  auto& a = world.scene().createObject("A").addComponent<platform::Camera>();
  auto& b = world.scene().createObject("B").addComponent<platform::Camera>();
  auto& swap = world.scene().createObject("Trocar").addComponent<TrocarCamera>();
  swap.camera1 = &a;
  swap.camera2 = &b;
  // The starting state is set by this frame. After it SwitchCamera() acts at once, so no frame is
  // run between a press and its checks.
  world.frame(0.02f);
  EXPECT_TRUE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_TRUE(swap.firstCameraShown);
  swap.SwitchCamera();
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_TRUE(b.gameObject().activeSelf());
  swap.SwitchCamera();
  EXPECT_TRUE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
}

// A bike root with a child part, its rider status, a chase camera and the switch.
struct CamSwitch : testing::Test {
  platform::World world;
  GameObject* bike = nullptr;
  GameObject* part = nullptr;
  TarvoScripts::MotoStatus* status = nullptr;
  TarvoScripts::MotoCamera* chase = nullptr;
  TarvoScripts::MotoTPSCamSwitch* cs = nullptr;

  void SetUp() override {
    bike = &world.scene().createObject("Moto");
    part = &world.scene().createObject("Guidao", bike);
    status = &bike->addComponent<TarvoScripts::MotoStatus>();
    chase = &world.scene().createObject("Camera").addComponent<TarvoScripts::MotoCamera>();
    cs = &world.scene().createObject("Switch").addComponent<TarvoScripts::MotoTPSCamSwitch>();
    // The switch gets the child part and not the root, yet the tests expect the chase camera on
    // the bike root, where the rider status sits. This covers the way up from a part to its root.
    cs->target = part;
  }
};

TEST_F(CamSwitch, FollowsTheRagdollsHipsWhileThrownOffAndTheBikeOnceItIsGone) {
  world.frame(0.02f);
  EXPECT_EQ(chase->target.get(), bike);
  GameObject& ragdoll = world.scene().createObject("Ragdoll");
  GameObject& hips = world.scene().createObject("mixamorig:Hips", &ragdoll);
  // The status names the ragdoll's root, but the expected target is the hips object below it.
  status->dislodged = true;
  status->instantiatedRagdoll = &ragdoll;
  world.frame(0.02f);
  EXPECT_EQ(chase->target.get(), &hips);
  world.scene().destroy(ragdoll);
  world.frame(0.02f);  // the copy goes at the end of this frame
  world.frame(0.02f);
  // The flag is still set, so the return to the bike comes from the ragdoll being gone and not
  // from the rider being back on.
  EXPECT_TRUE(status->dislodged);
  EXPECT_EQ(chase->target.get(), bike);
}

TEST_F(CamSwitch, WithAnExternalCharacterFollowsItWhileShownAndKeepsItWhenHidden) {
  GameObject& walker = world.scene().createObject("Piloto");
  walker.setActive(false);
  cs->externalCharacter = &walker;
  world.frame(0.02f);
  EXPECT_EQ(chase->target.get(), nullptr) << "left as the chase camera had it (no bike simulation here)";
  walker.setActive(true);
  world.frame(0.02f);
  EXPECT_EQ(chase->target.get(), &walker);
  // Hiding the character and setting dislodged together shows that neither sends the camera to the
  // bike while an external character is assigned. The last target simply stays.
  walker.setActive(false);
  status->dislodged = true;
  world.frame(0.02f);
  EXPECT_EQ(chase->target.get(), &walker);
}

}  // namespace
