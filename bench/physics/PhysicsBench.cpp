// Step cost of the physics world. Targets on the development machine: the bike rig on a ground
// plane under 0.1 ms per 0.02 s physics step (4 substeps).
#include <benchmark/benchmark.h>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

using namespace platform;

namespace {

// The warm-up loops and the timed loops use the same step, so 50 steps are one simulated second.
constexpr float kDt = 0.02f;

// The box is centred half its height below zero, which puts its top at y = 0. It has no RigidBody,
// and the body counts checked after the loops leave it out.
void makeGround(World& w) {
  GameObject& g = w.scene().createObject("Ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>().setSize({500, 1, 500});
}

// Chassis box and two sphere wheels on sprung configurable joints, as the game's bike.
RigidBody& makeBike(World& w) {
  GameObject& chassis = w.scene().createObject("Bike");
  chassis.transform().setPosition({0, 0.68f, 0});
  chassis.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 1.6f});
  auto& rb = chassis.addComponent<RigidBody>();
  rb.setMass(150);
  rb.setMaxAngularVelocity(kInfinity);
  // Stops the two-wheeled rig from rolling over sideways, as nothing here balances it.
  rb.setConstraints(RigidbodyConstraints::FreezeRotationZ);
  rb.setDrag(1);
  for (float z : {-0.7f, 0.7f}) {
    GameObject& wheel = w.scene().createObject("Wheel");
    wheel.transform().setPosition({0, 0.33f, z});
    wheel.addComponent<SphereCollider>().setRadius(0.33f);
    auto& wr = wheel.addComponent<RigidBody>();
    wr.setMass(12);
    wr.setMaxAngularVelocity(kInfinity);
    auto& j = wheel.addComponent<ConfigurableJoint>();
    // The wheel is held to the chassis along x and z and may travel only vertically. Angular y and
    // z are locked too, while angular x, the axle's direction, is left unset.
    j.setConnectedBody(&rb);
    j.setXMotion(ConfigurableJointMotion::Locked);
    j.setZMotion(ConfigurableJointMotion::Locked);
    j.setYMotion(ConfigurableJointMotion::Limited);
    j.setLinearLimit({0.15f, 0, 0});
    j.setLinearLimitSpring({10000, 500});
    // The drive carries the weight and the limit bounds the travel. With gravity near 9.81, each
    // wheel bears about 75 x 9.81 = 736 N of chassis, which the 30000 spring holds at roughly
    // 0.025 m, well inside the 0.15 limit.
    j.setYDrive({30000, 1500, kInfinity});
    j.setAngularYMotion(ConfigurableJointMotion::Locked);
    j.setAngularZMotion(ConfigurableJointMotion::Locked);
  }
  return rb;
}

void BM_BikeRigStep(benchmark::State& state) {
  World w;
  PhysicsWorld& physics = PhysicsWorld::of(w);
  makeGround(w);
  RigidBody& bike = makeBike(w);
  // World::frame is not called in this benchmark, so pending lifecycle work is run by hand before
  // the first direct physics step.
  w.scene().flushLifecycle();
  for (int i = 0; i < 50; ++i) physics.physicsStep(kDt);
  // Counts iterations to choose the push: 0 to 99 go forward, 100 to 199 back, then forward again,
  // so each direction lasts 2 simulated seconds.
  int n = 0;
  for (auto _ : state) {
    // Ride back and forth so the bike stays awake and near the origin.
    bike.addForce({0, 0, (n++ / 100) % 2 == 0 ? 900.0f : -900.0f});
    // The timed figure covers this step and one downward ray cast from a metre above the chassis
    // centre.
    physics.physicsStep(kDt);
    RaycastHit hit;
    benchmark::DoNotOptimize(physics.raycast(bike.position() + Vec3{0, 1, 0}, Vec3::down(), hit));
  }
  // Three bodies are the chassis and two wheels. A sleeping bike would make the steps cheaper and
  // the figure misleading, so that run is reported as an error.
  if (physics.bodyCount() != 3 || bike.isSleeping()) state.SkipWithError("the bike left the simulation");
}
BENCHMARK(BM_BikeRigStep)->Unit(benchmark::kMicrosecond);

void BM_MixedBodiesStep(benchmark::State& state) {
  World w;
  PhysicsWorld& physics = PhysicsWorld::of(w);
  makeGround(w);
  std::vector<RigidBody*> bodies;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& g = w.scene().createObject("Body");
    // Bodies fill layers of 10 by 10. For i = 157 the place is x = 7 x 1.2 - 6 = 2.4, y = 0.6 +
    // 1.3 = 1.9 and z = 5 x 1.2 - 6 = 0, and 157 % 3 = 1 makes it a sphere.
    g.transform().setPosition({static_cast<float>(i % 10) * 1.2f - 6, 0.6f + static_cast<float>(i / 100) * 1.3f,
                               static_cast<float>((i / 10) % 10) * 1.2f - 6});
    switch (i % 3) {
      case 0: g.addComponent<BoxCollider>().setSize({0.8f, 0.8f, 0.8f}); break;
      case 1: g.addComponent<SphereCollider>().setRadius(0.45f); break;
      default: {
        auto& c = g.addComponent<CapsuleCollider>();
        c.setRadius(0.3f);
        c.setHeight(1.0f);
        c.setDirection(i % 2 == 0 ? 0 : 2);
      }
    }
    bodies.push_back(&g.addComponent<RigidBody>());
  }
  w.scene().flushLifecycle();
  for (int i = 0; i < 100; ++i) physics.physicsStep(kDt);
  uint32_t k = 1;
  for (auto _ : state) {
    // Keep them awake and jostling.
    for (RigidBody* b : bodies) {
      // A fixed seed and wrapping unsigned arithmetic give the same pushes on every run. The first
      // k is 1015568748, giving x = 148 x 0.05 - 5 = 2.4 and z = 65 x 0.05 - 5 = -1.75; each
      // component stays between -5 and 4.95.
      k = k * 1664525u + 1013904223u;
      b->addForce({static_cast<float>(k % 200) * 0.05f - 5, 0, static_cast<float>((k >> 8) % 200) * 0.05f - 5},
                  ForceMode::Acceleration);
    }
    physics.physicsStep(kDt);
  }
  if (physics.bodyCount() != n) state.SkipWithError("bodies left the simulation");
}
BENCHMARK(BM_MixedBodiesStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
