// The rider on the riding scenes: the HUD's leave-the-bike button and the camera button.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "camera_audio/CameraToggler.hpp"
#include "content/CenaCity.hpp"
#include "content/CenaPista.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "rider/MotoAnimController.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;

// Clicks the button twice: the first click parks the bike and swaps characterGeometry for
// externalCharacter, the second undoes both. The onBike flag must flip within the click itself;
// the figures, the lean and the controller are checked some steps later.
TEST(RiderScene, SairGetsTheRiderOffBesideTheParkedBikeAndBackOn) {
  testing_support::TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack();
  ASSERT_NE(m, nullptr);
  auto* status = m->gameObject().getComponent<TarvoScripts::MotoStatus>();
  auto* rider = m->gameObject().getComponentInChildren<TarvoScripts::MotoAnimController>();
  ASSERT_TRUE(status && rider && rider->externalCharacter);
  w.stepSeconds(1.0f);
  GameObject* sair = w.scene().find("HUD Pilotagem/Sair da moto/Sair");
  ASSERT_NE(sair, nullptr);
  // Invoking onClick bypasses touch input, so whether the player can see the button is checked
  // separately.
  ASSERT_TRUE(sair->activeInHierarchy()) << "shown at rest";
  auto* button = sair->getComponent<platform::Button>();
  button->onClick.invoke();
  EXPECT_FALSE(status->onBike);
  w.stepSeconds(2.0f);
  EXPECT_TRUE(rider->externalCharacter->activeSelf());
  EXPECT_FALSE(rider->characterGeometry->activeSelf());
  // deltaAngle makes the angle signed: the parked bike must lean 5 degrees to the positive side,
  // and 355 would read as -5 and fail.
  EXPECT_NEAR(platform::deltaAngle(0, m->transform().eulerAngles().z), 5.0f, 0.01f);
  EXPECT_FALSE(m->enabled());
  ASSERT_TRUE(sair->activeInHierarchy()) << "still shown while parked";
  button->onClick.invoke();
  EXPECT_TRUE(status->onBike);
  w.stepSeconds(0.5f);
  EXPECT_TRUE(m->enabled());
  EXPECT_FALSE(rider->externalCharacter->activeSelf());
  EXPECT_TRUE(rider->characterGeometry->activeSelf());
  // The signed difference matters here too: 359.8 degrees reads as -0.2 and passes. With the
  // controller running again the tolerance is wider than for the parked bike.
  EXPECT_NEAR(platform::deltaAngle(0, m->transform().eulerAngles().z), 0.0f, 0.5f);
}

// Every riding scene, not only the test track, has the three cameras behind the HUD's button.
TEST(RiderScene, TheCameraKeyCyclesChaseHelmetAndTracksideCameras) {
  // An ASSERT inside a builder returns from that lambda only, so a failed build does not by itself
  // end the test.
  const std::pair<const char*, std::function<void(testing_support::TestWorld&)>> scenes[] = {
      {"PistaTeste", [](testing_support::TestWorld& w) { ASSERT_NE(w.makeTrack(), nullptr); }},
      {"CenaCITY", [](testing_support::TestWorld& w) { content::buildCenaCity(w.scene()); }},
      {"CenaPISTA", [](testing_support::TestWorld& w) { content::buildCenaPista(w.scene()); }}};
  for (const auto& [name, build] : scenes) {
    SCOPED_TRACE(name);
    testing_support::TestWorld w;
    build(w);
    w.step(2);
    auto* toggler = w.scene().findObjectOfType<CameraToggler>();
    ASSERT_NE(toggler, nullptr);
    ASSERT_EQ(toggler->Cameras.size(), 3u);
    GameObject* chase = toggler->Cameras[0].get();
    GameObject* helmet = toggler->Cameras[1].get();
    GameObject* trackside = toggler->Cameras[2].get();
    ASSERT_TRUE(chase && helmet && trackside);
    EXPECT_EQ(chase->name, "Camera");
    EXPECT_EQ(helmet->name, "CameraCapacete");
    EXPECT_EQ(trackside->name, "CameraPista");
    GameObject* button = w.scene().find("HUD Pilotagem/Camera");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    auto shown = [&] { return std::vector<bool>{chase->activeSelf(), helmet->activeSelf(), trackside->activeSelf()}; };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // From the chase camera at index 0, three presses go to 1, 2 and back to 0, so the loop ends
    // where it started.
    const std::vector<std::vector<bool>> expected{{false, true, false}, {false, false, true}, {true, false, false}};
    for (const auto& e : expected) {
      w.press("C");
      w.step();
      // The release gets a step of its own, so the next pass is a fresh press and the check below
      // also shows that letting go switches nothing further.
      w.release("C");
      w.step();
      EXPECT_EQ(shown(), e);
    }
    // A tap on the button does what the key does.
    button->getComponent<platform::Button>()->onClick.invoke();
    w.step();
    // The loop left the chase camera on, so one more switch has to show the helmet camera, the
    // first entry.
    EXPECT_EQ(shown(), expected[0]);
  }
}

}  // namespace
