// The test track: its objects, the bike at the start, the readout wired, telemetry on request.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/app/LaunchOptions.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "content/PistaTeste.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"
#include "sim/MotoController.hpp"
#include "sim/MotoTelemetry.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Vec3;

// After two seconds of settling the bike must not have drifted, turned or left the ground, and the
// readouts must show their resting state.
TEST(PistaTeste, BikeStandsAtTheOriginFacingForwardAndRestsThere) {
  testing_support::TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack();
  ASSERT_NE(m, nullptr);
  w.stepSeconds(2);
  const Vec3 p = m->transform().position();
  EXPECT_LT(std::fabs(p.x) + std::fabs(p.z), 0.1f);
  // A tolerance of 0.001 on the cosine still allows a turn of about 2.6 degrees.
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

// The layer is checked on each collider under the bike, inactive ones included; then a ray from 3
// units above the bike must pass through it and hit the ground.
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
  // Provided before makeTrack, so the options are there while the scene is built.
  w.world().provide(&options);
  ASSERT_NE(w.makeTrack(), nullptr);
  w.step(10);
  auto* telemetry = w.scene().findObjectOfType<TarvoScripts::MotoTelemetry>();
  ASSERT_NE(telemetry, nullptr);
  EXPECT_TRUE(telemetry->isWriting());
  // Ten steps must give exactly ten rows, none skipped or doubled.
  EXPECT_EQ(telemetry->rowsWritten(), 10);
  // Being declared after w, options is destroyed before it, so the world has to let go of the
  // pointer first.
  w.world().withdraw(&options);
}

}  // namespace

namespace {

// Searches by mesh renderer, inactive ones included, so an object of that name without a renderer
// of its own is not found.
std::vector<platform::GameObject*> named(testing_support::TestWorld& w, const std::string& name) {
  std::vector<platform::GameObject*> out;
  for (auto* r : w.scene().findObjectsOfType<platform::MeshRenderer>(true))
    if (r->gameObject().name == name) out.push_back(&r->gameObject());
  return out;
}

TEST(PistaTeste, ConesAndDistanceBoardsAreSolid) {
  testing_support::TestWorld w;
  ASSERT_NE(w.makeTrack(), nullptr);
  w.step();
  int boards = 0, cones = 0;
  for (auto* g : named(w, "DistanceBoard")) {
    ++boards;
    EXPECT_NE(g->getComponent<platform::Collider>(), nullptr);
  }
  for (auto* g : named(w, "Cone")) {
    ++cones;
    EXPECT_NE(g->getComponent<platform::Collider>(), nullptr);
    EXPECT_NE(g->getComponent<platform::RigidBody>(), nullptr) << "a cone can be knocked over";
  }
  // Without these counts a renamed object would leave the loops empty and the test would still
  // pass.
  EXPECT_GT(boards, 0);
  EXPECT_GT(cones, 0);
}

TEST(PistaTeste, TheBikeKnocksAConeOutOfItsWay) {
  using namespace content::pista;
  testing_support::TestWorld w;
  ASSERT_NE(w.makeTrack(), nullptr);
  const auto cones = named(w, "Cone");
  ASSERT_FALSE(cones.empty());
  platform::GameObject* cone = cones.front();
  const Vec3 at = cone->transform().position();
  // Starts 12 units short of the first cone on Z and at the same X, so riding straight ahead runs
  // into it.
  testing_support::RideScenario straight{"cone", at - Vec3{0, 0, 12}, 0, 4, {{0, 1}}};
  w.ride(straight);
  w.stepSeconds(3);
  const Vec3 moved = cone->transform().position() - at;
  // Adds the shift along the ground to the tilt, so either can pass: a cone lying flat has up.y
  // near 0 and scores about 1, while an upright one scores 0 and must have slid more than 0.3.
  EXPECT_GT(std::sqrt(moved.x * moved.x + moved.z * moved.z) + (1 - cone->transform().up().y), 0.3f)
      << "pushed aside or tipped over";
}

}  // namespace
