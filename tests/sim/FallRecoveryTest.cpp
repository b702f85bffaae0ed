// What falls off the world comes back on the ground: a plain body, the bike ridden off a small
// square of ground, and a long random ride on the test track whose telemetry stays clean.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/FallRecovery.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"
#include "support/RideScenarios.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Vec3;
using testing_support::TestWorld;

// Ground within `reach` metres below the object's root (the ray starts 1 m above it, so that
// a bike lying on its side, root at tyre height, still counts).
bool onGround(TestWorld& w, const platform::GameObject& g, float reach = 1.5f) {
  platform::RaycastHit hit;
  return w.physics().raycast(g.transform().position() + Vec3{0, 1, 0}, Vec3::down(), hit, 1 + reach);
}

TEST(FallRecovery, ABodyPushedOffTheEdgeComesBackOnTheGround) {
  TestWorld w;
  w.makeGround(20);
  platform::GameObject& box = w.scene().createObject("Caixa");
  box.transform().setPosition({0, 0.5f, 0});
  auto& body = box.addComponent<platform::RigidBody>();
  box.addComponent<platform::BoxCollider>();
  auto& recovery = box.addComponent<platform::FallRecovery>();
  w.step(20);
  body.setVelocity({0, 0, 25});  // off the +Z edge, 10 m away
  platform::log::memory().clear();
  int steps = 0;
  while (recovery.recoveries() == 0 && steps < 500) {
    w.step();
    ++steps;
  }
  ASSERT_EQ(recovery.recoveries(), 1) << "never put back";
  EXPECT_FLOAT_EQ(recovery.effectiveFallHeight(), -10.0f) << "10 m below the lowest static collider";
  EXPECT_TRUE(platform::log::memory().contains("Caixa fell below the world"));
  EXPECT_LT(body.velocity().length(), 0.5f) << "at rest but for one step of gravity";
  const Vec3 p = box.transform().position();
  EXPECT_LE(std::fabs(p.z), 10.0f) << "on the ground square";
  EXPECT_GT(p.z, 3.0f) << "at the spot nearest to where it fell (with 3 m of ground around), not back at the start";
  EXPECT_LT(box.transform().forward().z, -0.9f) << "facing back onto the ground";
  w.step(50);
  EXPECT_TRUE(onGround(w, box));
  EXPECT_EQ(recovery.recoveries(), 1);
}

TEST(FallRecovery, TheBikeRiddenOffTheGroundComesBackWholeAndRideable) {
  TestWorld w;
  w.makeGround(40);
  content::BikeParts bike = w.makeBike();
  ASSERT_NE(bike.root, nullptr);
  auto* recovery = bike.root->getComponent<platform::FallRecovery>();
  ASSERT_NE(recovery, nullptr) << "every bike is built with it";
  w.press("Up");
  platform::log::memory().clear();
  for (int steps = 0; recovery->recoveries() == 0 && steps < 3000; ++steps) w.step();
  ASSERT_EQ(recovery->recoveries(), 1);
  EXPECT_TRUE(platform::log::memory().contains("Moto fell below the world"));
  w.release("Up");
  w.step(100);
  EXPECT_TRUE(onGround(w, *bike.root));
  // The wheels came with it: still under the chassis, not left below the world.
  for (platform::GameObject* wheel : {bike.frontWheel, bike.rearWheel})
    EXPECT_LT((wheel->transform().position() - bike.root->transform().position()).length(), 1.5f);
  EXPECT_LT(bike.root->getComponent<platform::RigidBody>()->velocity().length(), 1.0f);
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) out.push_back(cell);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// Ten minutes of random buttons used to ride the bike off the 800 m track, after which it fell
// for ever and its wheels' gaps were written as "nan".
TEST(FallRecovery, TenMinutesOfRandomRidingOnTheTrackKeepTheTelemetryCleanAndEndOnTheGround) {
  // Named by process: other checkouts of the game may run the same test at the same time.
  const std::string path = ::testing::TempDir() + "random_ride-" + std::to_string(::getpid()) + ".csv";
  TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack();
  ASSERT_NE(m, nullptr);
  testing_support::RideScenario r = *testing_support::findRideScenario("random");
  r.segments = testing_support::randomRide(7, 600);
  testing_support::RideScript* rider = w.ride(r, path);
  ASSERT_NE(rider, nullptr);
  w.stepSeconds(600);
  const auto* recovery = m->gameObject().getComponent<platform::FallRecovery>();
  ASSERT_NE(recovery, nullptr);
  // The ride ends on the ground: hands off, and the last stunt (or fall) comes to rest.
  rider->setEnabled(false);
  m->customAccelerationAxis = m->customSteerAxis = m->customLeanAxis = 0;
  m->wheelieInput = m->wheelieInputCopy = m->wheelieInputRear = false;
  // A bike left rolling at the very edge may still tip over it and come back.
  for (int i = 0; i < 60 && !(onGround(w, m->gameObject()) && m->transform().position().y > 0); ++i) w.step(25);
  EXPECT_GT(m->transform().position().y, 0.0f) << "above the ground surface, not stuck through it";
  EXPECT_TRUE(onGround(w, m->gameObject())) << "at " << m->transform().position().x << ", "
                                                  << m->transform().position().y << ", " << m->transform().position().z;
  const int recoveries = recovery->recoveries();
  EXPECT_GT(recoveries, 0) << "this ride leaves the track; it must have come back";
  w.world().scene().unloadNonPersistent();  // closes the file

  std::ifstream in(path);
  std::string header, line;
  ASSERT_TRUE(std::getline(in, header));
  const auto names = cells(header);
  size_t rows = 0, emptyGaps = 0;
  while (std::getline(in, line)) {
    ++rows;
    const auto c = cells(line);
    ASSERT_EQ(c.size(), names.size()) << line;
    for (size_t i = 0; i < c.size(); ++i) {
      const bool gap = names[i] == "frontWheelHeight" || names[i] == "rearWheelHeight";
      if (gap && c[i].empty()) {
        ++emptyGaps;
        continue;
      }
      char* end = nullptr;
      const double v = std::strtod(c[i].c_str(), &end);
      ASSERT_TRUE(end != c[i].c_str() && *end == '\0' && std::isfinite(v)) << names[i] << " = '" << c[i] << "' in " << line;
    }
  }
  EXPECT_GE(rows, 30000u);
  RecordProperty("recoveries", recoveries);
  RecordProperty("emptyGaps", static_cast<int>(emptyGaps));
}

}  // namespace
