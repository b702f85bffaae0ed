// What the characters cost a frame.
//   bench_animation [--frames N] [benchmark flags]
// BM_Animate20Characters: the CPU work of 20 walking characters, each with an animator, a rig
// of five constraints (two-bone IK on both feet and hands, an aim on the head) and the skin
// palettes the renderer uploads (target: under 1 ms a frame). BM_CharactersScene: frames of the
// "characters" scene at 1280 x 720, swap to swap, median and 95th percentile (target: 33 ms on
// two cores; run under Xvfb with taskset -c 0,1 for the phone budget).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/CharactersScene.hpp"
#include "content/characters/OnFootCharacter.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/MultiAimConstraint.hpp"
#include "platform/animation/Rig.hpp"
#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/World.hpp"

using namespace platform;
using Clock = std::chrono::steady_clock;
namespace h = content::humanoid;

namespace {

// CPU seconds of the whole process (the renderer's raster threads included).
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void addRig(Scene& scene, const content::OnFootCharacter& c) {
  GameObject& rigObject = scene.createObject("Rig 1", c.root);
  rigObject.addComponent<Rig>();
  const auto& b = c.character.bones;
  auto limb = [&](int root, int mid, int tip, Vec3 target) {
    GameObject& o = scene.createObject("IK", &rigObject);
    GameObject& t = scene.createObject("Target", &o);
    t.transform().setLocalPosition(target);
    GameObject& hint = scene.createObject("Hint", &o);
    hint.transform().setLocalPosition(target + Vec3{0, 0.4f, 0.5f});
    auto& ik = o.addComponent<TwoBoneIKConstraint>();
    ik.root = b[static_cast<size_t>(root)];
    ik.mid = b[static_cast<size_t>(mid)];
    ik.tip = b[static_cast<size_t>(tip)];
    ik.target = &t;
    ik.hint = &hint;
    ik.setWeight(0.5f);
  };
  limb(h::LeftUpLeg, h::LeftLeg, h::LeftFoot, {-0.12f, 0.1f, 0.1f});
  limb(h::RightUpLeg, h::RightLeg, h::RightFoot, {0.12f, 0.1f, -0.1f});
  limb(h::LeftArm, h::LeftForeArm, h::LeftHand, {-0.3f, 1.0f, 0.3f});
  limb(h::RightArm, h::RightForeArm, h::RightHand, {0.3f, 1.0f, 0.3f});
  GameObject& look = scene.createObject("HeadIK", &rigObject);
  GameObject& at = scene.createObject("Target", &look);
  at.transform().setLocalPosition({0.5f, 1.6f, 3});
  auto& aim = look.addComponent<MultiAimConstraint>();
  aim.constrainedObject = b[h::Head];
  aim.sources = {{&at, 1.0f}};
}

void BM_Animate20Characters(benchmark::State& state) {
  log::setLevel(log::Level::Warn);
  World world;
  std::vector<SkinnedMeshRenderer*> skins;
  for (int i = 0; i < 20; ++i) {
    auto c = content::spawnOnFootCharacter(world.scene(), i % 2 ? "street.json" : "rider.json");
    if (!c) {
      state.SkipWithError("character files refused");
      return;
    }
    c->root->transform().setPosition({static_cast<float>(i % 5) * 1.5f, 0, static_cast<float>(i / 5) * 1.5f});
    // Different gaits and phases: idle, walk, run, sprint.
    c->animator->setFloat("Speed", 0.35f * static_cast<float>(i % 6));
    addRig(world.scene(), *c);
  }
  world.frame(1.0f / 60.0f);
  for (auto* s : world.scene().findObjectsOfType<SkinnedMeshRenderer>()) skins.push_back(s);
  std::vector<float> palette;
  for (auto _ : state) {
    world.frame(1.0f / 60.0f);
    palette.clear();
    for (SkinnedMeshRenderer* s : skins) s->palette(palette);
    benchmark::DoNotOptimize(palette.data());
  }
  state.counters["skinned_renderers"] = static_cast<double>(skins.size());
}
BENCHMARK(BM_Animate20Characters)->Unit(benchmark::kMicrosecond);

Window* gWindow = nullptr;
int gFrames = 120;

void BM_CharactersScene(benchmark::State& state) {
  if (!gWindow) {
    state.SkipWithError("no window");
    return;
  }
  World world;
  Renderer& r = Renderer::of(world, *gWindow);
  content::buildCharactersScene(world.scene());
  std::vector<double> times;
  double cpu0 = 0;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < 5; ++i) {
      world.frame(1.0f / 30.0f);
      r.finish();
      gWindow->swap();
    }
    auto last = Clock::now();
    cpu0 = processCpuSeconds();
    for (int i = 0; i < gFrames; ++i) {
      world.frame(1.0f / 30.0f);
      r.finish();
      gWindow->swap();
      auto now = Clock::now();
      times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    }
  }
  const double cpu = processCpuSeconds() - cpu0;
  std::sort(times.begin(), times.end());
  // What the frames cost the two cores, whatever else the machine runs meanwhile.
  state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / static_cast<double>(gFrames);
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["target_ms"] = 33;
  state.counters["quality"] = QualitySettings::of(world).qualityLevel();
}
BENCHMARK(BM_CharactersScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      gFrames = std::max(10, std::atoi(argv[++i]));
    else
      rest.push_back(argv[i]);
  }
  log::setLevel(log::Level::Warn);
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;
  auto window = Window::create(wo);
  gWindow = window.get();
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
