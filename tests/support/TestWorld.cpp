/*
 * Wraps a world for tests: it sets up input, physics and silent audio, builds ground, ramps, bikes
 * or the whole track, and advances time by fixed frames. Keys and fingers are injected between
 * steps and the world reads them as it runs. A scripted ride needs makeTrack first, since that
 * call finds the bike which ride then moves and drives.
 */
#include "support/TestWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "content/PistaTeste.hpp"
#include "content/RiderSetup.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"
#include "sim/MotoTelemetry.hpp"

namespace testing_support {

using platform::GameObject;
using platform::Vec3;

TestWorld::TestWorld() : world_(std::make_unique<platform::World>()) {
  input_ = &world_->ensure<platform::Input>();
  physics_ = &platform::PhysicsWorld::of(*world_);
  // Simulation tests and the ride tool hear nothing: no sound device is probed or opened.
  world_->ensure<platform::AudioSystem>(platform::AudioOptions{platform::AudioMode::Silent});
}

TestWorld::~TestWorld() = default;

GameObject& TestWorld::makeGround(float size, float height) {
  GameObject& g = scene().createObject("Ground");
  g.tag = "Ground";
  g.transform().setPosition({0, height, 0});
  // Two triangles: ray casts against triangles are exact, against a large box they are not.
  const float h = size * 0.5f;
  // Both triangles are wound so that their normals point up. A size of 3000 reaches 1500 to each
  // side of the origin.
  g.addComponent<platform::MeshCollider>().setMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
  return g;
}

GameObject& TestWorld::makeRamp(const Vec3& start, float length, float height, float width) {
  GameObject& g = scene().createObject("Ramp");
  g.tag = "Ground";
  g.transform().setPosition(start);
  const float h = width * 0.5f;
  // Bottom edge at z = 0, top edge at z = length (height up), a vertical back face.
  std::vector<Vec3> v{{-h, 0, 0}, {h, 0, 0}, {-h, height, length}, {h, height, length}, {-h, 0, length}, {h, 0, length}};
  // A closed wedge, two triangles each for slope, back and bottom and one for each side, all wound
  // with normals outward. Reordering a triple turns its face inward.
  std::vector<uint32_t> idx{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 0, 1, 4, 1, 5, 4, 0, 4, 2, 1, 3, 5};
  g.addComponent<platform::MeshCollider>().setMesh(std::move(v), std::move(idx));
  return g;
}

content::BikeParts TestWorld::makeBike(const Vec3& position, float yawDegrees, const std::string& file) {
  return content::spawnBike(scene(), file, position, yawDegrees);
}

TarvoScripts::MotoController* TestWorld::makeTrack(const std::string& bikeFile) {
  content::buildPistaTeste(scene(), bikeFile);
  track_ = scene().findObjectOfType<TarvoScripts::MotoController>(true);
  return track_;
}

// Returns null before makeTrack. The script reads the world's clock, not the time since this call:
// after 3 s of stepping, a ride begins with the segment due at 3 s. Each call adds another
// RideScript to the same bike.
RideScript* TestWorld::ride(const RideScenario& scenario, const std::string& telemetryPath) {
  if (!track_) return nullptr;
  GameObject& bike = track_->gameObject();
  // The track built the bike standing at the origin: keep its height above the ground.
  const Vec3 start = scenario.start + Vec3{0, bike.transform().position().y, 0};
  bike.transform().setPositionAndRotation(start, platform::Quat::euler(0, scenario.yawDegrees, 0));
  if (!telemetryPath.empty()) content::attachTelemetry(bike, telemetryPath);
  return &bike.addComponent<RideScript>(scenario.segments);
}

void TestWorld::step(int frames) {
  for (int i = 0; i < frames; ++i) world_->frame(dt());
}

// Rounds to the nearest frame; truncating would lose one whenever the float quotient lands just
// under a whole number, such as 14.9999 for 15.
void TestWorld::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / dt()))); }

void TestWorld::press(std::string_view key) { input_->injectKey(key, true); }
void TestWorld::release(std::string_view key) { input_->injectKey(key, false); }

// The first call for an id begins a touch and later ones move it, until untouch forgets the id and
// the next call begins anew.
void TestWorld::touch(int id, float x, float y) {
  const bool down = std::find(fingersDown_.begin(), fingersDown_.end(), id) != fingersDown_.end();
  input_->injectFinger(id, down ? platform::TouchPhase::Moved : platform::TouchPhase::Began, x, y);
  if (!down) fingersDown_.push_back(id);
}

void TestWorld::untouch(int id) {
  auto it = std::find(fingersDown_.begin(), fingersDown_.end(), id);
  // Lifting a finger that isn't down is ignored, so no end is sent without a beginning.
  if (it == fingersDown_.end()) return;
  input_->injectFinger(id, platform::TouchPhase::Ended, 0, 0);
  fingersDown_.erase(it);
}

}  // namespace testing_support
