// The on-foot yard: the start on foot, a scripted walk to the bike, a short ride and out again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "content/PatioTeste.hpp"
#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/EntrarNoCarro.hpp"
#include "onfoot/OnFootTelemetry.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/core/Log.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

struct Patio {
  testing_support::TestWorld w;
  GameObject* player = nullptr;
  GameObject* door = nullptr;
  TarvoScripts::MotoController* moto = nullptr;
  EntrarNoCarro* vehicles = nullptr;
  std::string held;  // keys held by walkToward

  explicit Patio(const std::string& telemetry = {}) {
    VirtualInputRegistry::clear();
    platform::log::memory().clear();
    if (!telemetry.empty()) {
      options.telemetryFile = telemetry;
      w.world().provide(&options);
    }
    content::buildPatioTeste(w.scene());
    w.step();
    player = w.scene().findWithTag("Player");
    door = w.scene().findWithTag(EntrarNoCarro::kDoorTag);
    moto = w.scene().findObjectOfType<TarvoScripts::MotoController>();
    vehicles = player ? player->getComponent<EntrarNoCarro>() : nullptr;
  }
  ~Patio() {
    w.world().withdraw(&options);
    VirtualInputRegistry::clear();
  }
  // Holds W, A, S or D (the camera looks along +Z) until the character is within `reach` of
  // the target on the ground plane; false if it never gets there.
  bool walkToward(Vec3 target, float reach, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / w.dt()); ++i) {
      Vec3 d = target - player->transform().position();
      d.y = 0;
      std::string want;
      if (d.length() > reach) {
        if (d.x > 0.2f) want += "D";
        if (d.x < -0.2f) want += "A";
        if (d.z > 0.2f) want += "W";
        if (d.z < -0.2f) want += "S";
      }
      for (char k : std::string("WASD")) {
        const bool on = want.find(k) != std::string::npos, was = held.find(k) != std::string::npos;
        if (on && !was) w.press(std::string(1, k));
        if (!on && was) w.release(std::string(1, k));
      }
      held = want;
      if (want.empty()) return true;
      w.step();
    }
    return false;
  }
  void tapKey(const char* key) {
    w.press(key);
    w.step(3);
    w.release(key);
    w.step(3);
  }
  platform::LaunchOptions options;
};

TEST(PatioTeste, StartsOnFootWithTheRidingSideSwitchedOff) {
  Patio p;
  ASSERT_TRUE(p.player && p.door && p.moto && p.vehicles);
  EXPECT_TRUE(p.player->activeInHierarchy());
  ASSERT_TRUE(p.vehicles->CameraRCC && p.vehicles->CanvasRCC && p.vehicles->CanvasPersonagem);
  EXPECT_FALSE(p.vehicles->CameraRCC->activeSelf());
  EXPECT_FALSE(p.vehicles->CanvasRCC->activeSelf());
  EXPECT_TRUE(p.vehicles->CanvasPersonagem->activeSelf());
  EXPECT_EQ(p.w.scene().findWithTag("PlayerDentrodoCarro"), nullptr) << "the rider waits inactive";
  // Every on-foot name the behaviours read has a control.
  for (const char* name : {"Horizontal", "Vertical", "Analog X", "Analog Y"})
    EXPECT_NE(VirtualInputRegistry::analog(name), nullptr) << name;
  for (const char* name : {"Jump", "Sprint", "Aim", "Aim Shoulder", "Fly", "Submit"})
    EXPECT_NE(VirtualInputRegistry::button(name), nullptr) << name;
  ASSERT_TRUE(p.vehicles->botaoEntrar);
  EXPECT_FALSE(p.vehicles->botaoEntrar->activeSelf());
  p.w.stepSeconds(1);
  auto* manager = p.player->getComponent<BasicBehaviourMobile>();
  EXPECT_TRUE(manager->IsGrounded());
  EXPECT_NEAR(p.player->transform().position().y, 0.0f, 0.02f);
}

TEST(PatioTeste, WalkToTheBikeRideAndWalkAwayFromTheExitPoint) {
  // Per process: other checkouts on the machine may run this test at the same time.
  const std::string csv = testing::TempDir() + "patio-telemetry-" + std::to_string(::getpid()) + ".csv";
  Patio p(csv);
  ASSERT_TRUE(p.player && p.door && p.moto);
  auto* status = p.moto->gameObject().getComponent<TarvoScripts::MotoStatus>();
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->onBike);

  // Walk into the door zone: the enter button shows.
  ASSERT_TRUE(p.walkToward(p.door->transform().position(), 0.3f, 8));
  p.w.step(3);
  EXPECT_TRUE(p.vehicles->ColidiuComPorta);
  EXPECT_TRUE(p.vehicles->botaoEntrar->activeSelf());

  // In (E presses the enter button), a short ride, brake to a stop.
  p.tapKey("E");
  EXPECT_TRUE(platform::log::memory().contains("entrou"));
  EXPECT_FALSE(p.player->activeSelf());
  EXPECT_TRUE(status->onBike);
  ASSERT_NE(p.w.scene().findWithTag("PlayerDentrodoCarro"), nullptr);
  const Vec3 parked = p.moto->transform().position();
  p.w.press("Up");
  p.w.stepSeconds(2.0f);
  p.w.release("Up");
  EXPECT_GT(p.moto->currentSpeed, 5.0f);
  p.w.press("Down");
  for (int i = 0; i < 300 && p.moto->currentSpeed > 0.5f; ++i) p.w.step();
  p.w.release("Down");
  p.w.stepSeconds(0.5f);
  const Vec3 stopped = p.moto->transform().position();
  EXPECT_GT(Vec3::distance(parked, stopped), 5.0f);

  // Out (E presses the leave button shown at rest): the character stands at the exit point.
  p.tapKey("E");
  EXPECT_TRUE(platform::log::memory().contains("saiu"));
  EXPECT_TRUE(p.player->activeInHierarchy());
  EXPECT_FALSE(status->onBike) << "the bike parks";
  EXPECT_FALSE(p.vehicles->CanvasRCC->activeSelf());
  EXPECT_FALSE(p.vehicles->CameraRCC->activeSelf());
  const Vec3 exit = p.door->transform().position();
  const Vec3 at = p.player->transform().position();
  EXPECT_LT(std::hypot(at.x - exit.x, at.z - exit.z), 0.3f);
  // And walks on.
  ASSERT_TRUE(p.walkToward(exit + Vec3{-3, 0, 0}, 0.4f, 4));

  // The telemetry has the character's rows and the bike's.
  p.w.world().scene().destroy(*p.w.scene().findWithTag("GameController"));
  p.w.step();
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, OnFootTelemetry::kHeader);
  int foot = 0, moto = 0;
  while (std::getline(in, line)) {
    foot += line.find(",foot,") != std::string::npos;
    moto += line.find(",moto,") != std::string::npos;
  }
  EXPECT_GT(foot, 100);
  EXPECT_GT(moto, 100);
  in.close();
  std::remove(csv.c_str());
}

}  // namespace
