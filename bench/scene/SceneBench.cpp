// Frame cost of a populated scene: 1,000 objects, each with three components that do a little
// work per frame and per physics step, run at 60 frames per second (0.02 s physics steps).
// Target: under 50 microseconds per frame in a release build.
#include <benchmark/benchmark.h>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Smoothing.hpp"
#include "platform/scene/World.hpp"

using namespace platform;

namespace {

// Integrates a velocity each physics step, as a simple mover would.
struct Mover : Component {
  float position = 0, velocity = 1;
  void onFixedUpdate() override {
    velocity += -9.81f * time().deltaTime;
    position += velocity * time().deltaTime;
    if (position < 0) {
      position = 0;
      velocity = 5;
    }
  }
};

// Spins its object a little every frame (a transform write).
struct Spinner : Component {
  float angle = 0, speed = 90;
  void onUpdate() override {
    angle = wrapAngle360(angle + speed * time().deltaTime);
    transform().setLocalRotation(Quat::angleAxis(angle, Vec3::up()));
  }
};

// Eases a value toward the mover's height after the frame, as a camera would.
struct Follower : Component {
  Ref<Mover> target;
  float value = 0, rate = 0;
  void onLateUpdate() override {
    if (Mover* m = target.get()) value = smoothDamp(value, m->position, rate, 0.3f, 100.0f, time().deltaTime);
  }
};

void buildScene(World& world, int objects) {
  for (int i = 0; i < objects; ++i) {
    GameObject& g = world.scene().createObject("obj" + std::to_string(i));
    g.transform().setLocalPosition({static_cast<float>(i), 0, 0});
    auto& m = g.addComponent<Mover>();
    m.velocity = static_cast<float>(i % 7);
    g.addComponent<Spinner>().speed = 30.0f + static_cast<float>(i % 11);
    g.addComponent<Follower>().target = &m;
  }
  world.frame(1.0f / 60);  // lifecycle calls happen here, not in the timed frames
}

void BM_SceneFrame(benchmark::State& state) {
  World world;
  buildScene(world, static_cast<int>(state.range(0)));
  for (auto _ : state) world.frame(1.0f / 60);
  state.counters["components"] = static_cast<double>(state.range(0) * 3);
}
BENCHMARK(BM_SceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Components that only count their calls: what the scene itself costs per frame.
struct Tick : Component {
  int fixed = 0, updates = 0, late = 0;
  void onFixedUpdate() override { ++fixed; }
  void onUpdate() override { ++updates; }
  void onLateUpdate() override { ++late; }
};

void BM_SceneFrameOverhead(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& g = world.scene().createObject("obj");
    for (int k = 0; k < 3; ++k) g.addComponent<Tick>();
  }
  world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
  state.counters["components"] = static_cast<double>(state.range(0) * 3);
}
BENCHMARK(BM_SceneFrameOverhead)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The cost of copying a template with a child chain and references, as a crash's ragdoll does.
void BM_Instantiate(benchmark::State& state) {
  World world;
  GameObject& tmpl = world.scene().createObject("ragdoll");
  GameObject* parent = &tmpl;
  for (int i = 0; i < 15; ++i) {
    GameObject& bone = world.scene().createObject("bone" + std::to_string(i), parent);
    auto& m = bone.addComponent<Mover>();
    bone.addComponent<Follower>().target = &m;
    parent = &bone;
  }
  tmpl.setActive(false);
  world.frame(1.0f / 60);
  for (auto _ : state) {
    GameObject& copy = world.scene().instantiate(tmpl);
    world.scene().destroy(copy);
    world.scene().applyDestroys();
  }
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
