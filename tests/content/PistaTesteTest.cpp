// The test track: its objects, the bike at the start, the readout wired, telemetry on request.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/app/LaunchOptions.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"
#include "sim/MotoController.hpp"
#include "sim/MotoTelemetry.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Vec3;

TEST(PistaTeste, BikeStandsAtTheOriginFacingForwardAndRestsThere) {
  testing_support::TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack();
  ASSERT_NE(m, nullptr);
  w.stepSeconds(2);
  const Vec3 p = m->transform().position();
  EXPECT_LT(std::fabs(p.x) + std::fabs(p.z), 0.1f);
  EXPECT_NEAR(m->transform().forward().z, 1, 1e-3f);
  EXPECT_LT(m->currentSpeed, 0.05f) << "at rest";
  EXPECT_FALSE(m->isAirborne);
  ASSERT_TRUE(m->textVelocityBike);
  EXPECT_EQ(m->textVelocityBike->text, "N");
  ASSERT_TRUE(m->botaomanobras && m->ativaoudesativasair);
  EXPECT_FALSE(m->botaomanobras->activeSelf());
  EXPECT_TRUE(m->ativaoudesativasair->activeSelf());
  EXPECT_NE(w.scene().findObjectOfType<platform::Camera>(), nullptr);
}

TEST(PistaTeste, BikeCollidersAreHiddenFromTheRays) {
  testing_support::TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack();
  ASSERT_NE(m, nullptr);
  w.step();
  for (auto* c : m->gameObject().getComponentsInChildren<platform::Collider>(true))
    EXPECT_EQ(c->gameObject().layer, platform::PhysicsWorld::kIgnoreRaycastLayer) << c->gameObject().name;
  platform::RaycastHit hit;
  ASSERT_TRUE(w.physics().raycast(m->transform().position() + Vec3{0, 3, 0}, Vec3::down(), hit));
  EXPECT_EQ(hit.gameObject->tag, "Ground");
}

TEST(PistaTeste, WritesTelemetryWhenTheCommandLineAsksForIt) {
  testing_support::TestWorld w;
  platform::LaunchOptions options;
  options.telemetryFile = ::testing::TempDir() + "pista_telemetry-" + std::to_string(::getpid()) + ".csv";
  w.world().provide(&options);
  ASSERT_NE(w.makeTrack(), nullptr);
  w.step(10);
  auto* telemetry = w.scene().findObjectOfType<TarvoScripts::MotoTelemetry>();
  ASSERT_NE(telemetry, nullptr);
  EXPECT_TRUE(telemetry->isWriting());
  EXPECT_EQ(telemetry->rowsWritten(), 10);
  w.world().withdraw(&options);
}

}  // namespace
