// Opening the garage scene ("garagem": five bike models, the showroom, the menu) to its first
// frame drawn in a hidden 1280 x 720 window, from the scene load to the buffer swap.
//   bench_shell [benchmark flags]
// The first opening also compiles the renderer's shaders (the game's first scene does that);
// later openings are what a player waits when coming back from the track. The headless case
// leaves the GPU out: building the objects alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Scenes.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

Window* gWindow = nullptr;
// Results in milliseconds, written by the benchmarks and printed by main after they have run. One
// left out by a filter flag leaves its value at 0.
double gFirstMs = 0, gMedianMs = 0, gHeadlessMs = 0;

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// A folder and store for one benchmark run. dir is declared first because the initializer of store
// uses it. The process id keeps two simultaneous runs apart, but the benchmarks of one process
// reuse the same path in turn, so each relies on the removal below to start empty.
struct TempStore {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("empina-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Store> store = Store::openInDir(dir);
  ~TempStore() {
    // Members are destroyed only after this body, so the store is released by hand before its
    // folder is deleted.
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

// Returns milliseconds. The name lookup stays outside the timed span; a null r skips the GPU wait
// and the buffer swap, for the headless case.
double openGarage(World& world, Renderer* r) {
  const int index = world.scenes().indexOf("garagem");
  const auto t0 = Clock::now();
  world.scenes().loadNow(index);
  world.frame(1.0f / 60.0f);
  if (r) {
    r->finish();
    gWindow->swap();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_OpenGarage(benchmark::State& state) {
  TempStore temp;
  World world;
  world.provide(temp.store.get());
  world.ensure<Input>();
  Renderer& r = Renderer::of(world, *gWindow);
  content::registerScenes(world);
  std::vector<double> times;
  for (auto _ : state) {
    const double t = openGarage(world, &r);
    state.SetIterationTime(t / 1000.0);
    times.push_back(t);
  }
  // The scene is emptied while the store is still provided, and the store is withdrawn from the
  // world before temp destroys it.
  world.scene().clear();
  world.withdraw(temp.store.get());
  // front() and begin() + 1 need at least one sample, which the fixed count of 12 iterations
  // gives. The 11 later openings put the median at index 5.
  gFirstMs = times.front();
  std::vector<double> later(times.begin() + 1, times.end());
  std::sort(later.begin(), later.end());
  gMedianMs = later.empty() ? gFirstMs : later[later.size() / 2];
  state.counters["first_ms"] = gFirstMs;
  state.counters["median_ms"] = gMedianMs;
}
BENCHMARK(BM_OpenGarage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_OpenGarageHeadless(benchmark::State& state) {
  TempStore temp;
  World world;
  world.provide(temp.store.get());
  world.ensure<Input>();
  content::registerScenes(world);
  std::vector<double> times;
  for (auto _ : state) {
    const double t = openGarage(world, nullptr);
    state.SetIterationTime(t / 1000.0);
    times.push_back(t);
  }
  world.scene().clear();
  world.withdraw(temp.store.get());
  std::sort(times.begin(), times.end());
  // With 12 samples this is index 6, the upper of the two middle values.
  gHeadlessMs = times[times.size() / 2];
}
BENCHMARK(BM_OpenGarageHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

int main(int argc, char** argv) {
  log::setLevel(log::Level::Warn);
  WindowOptions wo;
  wo.hidden = true;
  wo.vsync = false;
  auto window = Window::create(wo);
  if (!window) return 1;
  gWindow = window.get();
  const std::string loadBefore = loadAverage();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("context: %s; load average before %s, after %s\n", window->contextDescription().c_str(), loadBefore.c_str(),
              loadAverage().c_str());
  // The slower of the two figures is judged: 320 ms the first time with a 90 ms median still
  // prints [over].
  std::printf("garage opened to its first frame: %.1f ms the first time (shaders compiled), median %.1f ms after "
              "(target < 300 ms)%s\n",
              gFirstMs, gMedianMs, std::max(gFirstMs, gMedianMs) < 300.0 ? "" : "  [over]");
  std::printf("  of which building the scene and one frame without drawing: median %.1f ms\n", gHeadlessMs);
  return 0;
}
