#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "content/BikePrefab.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "support/RideScenarios.hpp"
#include "support/RideScript.hpp"

namespace TarvoScripts {
class MotoController;
}

namespace testing_support {

// A headless game world with physics and input for simulation tests: make the ground and a
// bike, press keys or touch the screen, and run frames. Each frame is one physics step long
// (fixedDeltaTime, 0.02 s by default), so step(n) runs n frames and n physics steps.
class TestWorld {
 public:
  TestWorld();
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  platform::World& world() { return *world_; }
  platform::Scene& scene() { return world_->scene(); }
  platform::PhysicsWorld& physics() { return *physics_; }
  platform::Input& input() { return *input_; }
  float dt() const { return world_->time().fixedDeltaTime; }

  // A static square of ground at y = `height`, `size` metres across, tagged "Ground".
  platform::GameObject& makeGround(float size = 400.0f, float height = 0.0f);
  // A static wedge rising along +Z from `start` by `height` over `length`, `width` wide.
  platform::GameObject& makeRamp(const platform::Vec3& start, float length, float height, float width = 6.0f);
  // The bike of assets/bikes/<file>, chassis origin at `position`, facing `yawDegrees`.
  content::BikeParts makeBike(const platform::Vec3& position = {}, float yawDegrees = 0,
                              const std::string& file = "street.json");
  // Builds the test track "PistaTeste" with its bike (from assets/bikes/<bikeFile>) and returns
  // the bike's simulation component (null when the tuning file was refused).
  TarvoScripts::MotoController* makeTrack(const std::string& bikeFile = "street.json");
  // Puts the track's bike at the scenario's start and rides it by the scenario's script; with
  // a telemetry path the bike writes its telemetry there. Call before the first step.
  RideScript* ride(const RideScenario& scenario, const std::string& telemetryPath = {});

  // Runs n frames of one physics step each.
  void step(int frames = 1);
  // Runs whole frames for about `seconds` of game time.
  void stepSeconds(float seconds);

  // Keys by SDL name ("Up", "Left Shift"), applied at the start of the next frame.
  void press(std::string_view key);
  void release(std::string_view key);
  // Finger `id` down (first call) or moved (later calls) at x, y in 0..1 across the screen from
  // its top-left corner; untouch lifts it.
  void touch(int id, float x, float y);
  void untouch(int id);

 private:
  std::unique_ptr<platform::World> world_;
  platform::PhysicsWorld* physics_ = nullptr;
  platform::Input* input_ = nullptr;
  std::vector<int> fingersDown_;
  TarvoScripts::MotoController* track_ = nullptr;
};

}  // namespace testing_support
