// Rendering speed and footprint: time to the first frame, peak resident memory of the demo
// scene, and the median frame time of a 2,000-box scene at 1280 x 720.
//   render_bench [--png FILE] [--box-png PREFIX] [--gles] [--frames N] [--quality L] [benchmark flags]
// The demo scene runs at quality L (default 3); the box scene at every level. --box-png saves
// the box scene's last frame at each level as PREFIX<level>.png.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DemoScene.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessMemory.hpp"
#include "platform/core/Color.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/World.hpp"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  std::string png;
  bool gles = false;
  int frames = 120;
  int quality = 3;
};

Window* gWindow = nullptr;
std::string gBoxPng;
std::map<int, double> gMedians;  // quality level -> median frame of the box scene, ms

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long currentRssKb() { return static_cast<long>(platform::residentMegabytes() * 1024.0); }

long peakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One frame as the application runs it, waited for so that the GL work is counted.
void frame(World& world, Renderer& r, Window& w) {
  world.frame(1.0f / 60.0f);
  r.finish();
  w.swap();
}

// The 2,000-box scene at each quality level (the argument).
void BM_Boxes2000(benchmark::State& state) {
  World world;
  QualitySettings::of(world).setQualityLevel(static_cast<int>(state.range(0)));
  Renderer& r = Renderer::of(world, *gWindow);
  buildBoxScene(world.scene(), 2000);
  for (int i = 0; i < 3; ++i) frame(world, r, *gWindow);
  std::vector<double> times;
  for (auto _ : state) {
    auto t0 = Clock::now();
    frame(world, r, *gWindow);
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    times.push_back(s * 1000.0);
  }
  if (!gBoxPng.empty()) {
    world.frame(1.0f / 60.0f);
    gWindow->savePng(gBoxPng + std::to_string(state.range(0)) + ".png");
    gWindow->swap();
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
  state.counters["draw_calls"] = r.stats().drawCalls;
  state.counters["objects"] = r.stats().objects;
  state.counters["shadow_casters"] = r.stats().shadowCasters;
  state.counters["triangles"] = r.stats().triangles;
  gMedians[static_cast<int>(state.range(0))] = times.empty() ? 0.0 : times[times.size() / 2];
}
BENCHMARK(BM_Boxes2000)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  const auto launch = Clock::now();
  Options o;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--png" && i + 1 < argc) o.png = argv[++i];
    else if (a == "--box-png" && i + 1 < argc) gBoxPng = argv[++i];
    else if (a == "--gles") o.gles = true;
    else if (a == "--frames" && i + 1 < argc) o.frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--quality" && i + 1 < argc) o.quality = std::atoi(argv[++i]);
    else rest.push_back(argv[i]);
  }
  log::setLevel(std::getenv("EMPINA_GPU_PROFILE") ? log::Level::Info : log::Level::Warn);

  WindowOptions wo;
  wo.hidden = true;
  wo.vsync = false;
  wo.gles = o.gles;
  auto window = Window::create(wo);
  if (!window) return 1;
  gWindow = window.get();
  const long contextKb = currentRssKb();

  long afterLoadingKb = 0;
  double firstFrameMs = 0, first3dMs = 0, first3dSinceLaunchMs = 0, medianDemoMs = 0;
  {
    World world;
    QualitySettings::of(world).setQualityLevel(o.quality);
    Renderer& r = Renderer::of(world, *window);
    // The game opens on a 2D loading screen: its frame is the first on screen.
    Vec2 s = r.screenSize();
    r.drawRect({0, 0, s.x, s.y}, {0.1f, 0.12f, 0.16f, 1});
    r.drawText("Carregando...", {0, 0, s.x, s.y}, 40, Color::white(), TextAlign::MiddleCenter);
    frame(world, r, *window);
    firstFrameMs = ms(Clock::now() - launch);
    afterLoadingKb = currentRssKb();

    const auto sceneStart = Clock::now();
    buildDemoScene(world.scene());
    frame(world, r, *window);
    first3dMs = ms(Clock::now() - sceneStart);
    first3dSinceLaunchMs = ms(Clock::now() - launch);
    // As the application does once the first frame is on screen.
    r.prepareShaders();
    std::vector<double> times;
    for (int i = 0; i < o.frames; ++i) {
      auto t0 = Clock::now();
      world.frame(1.0f / 60.0f);
      r.finish();
      times.push_back(ms(Clock::now() - t0));
      if (i == o.frames - 1 && !o.png.empty()) window->savePng(o.png);
      window->swap();
    }
    std::sort(times.begin(), times.end());
    medianDemoMs = times[times.size() / 2];
  }
  const long demoPeakKb = peakRssKb();

  std::printf("context: %s\n", window->contextDescription().c_str());
  std::printf("quality level: %d (%s)\n", o.quality,
              QualitySettings::levels()[static_cast<size_t>(std::clamp(o.quality, 0, 5))].name.c_str());
  std::printf("first frame on screen (2D loading screen): %.1f ms after launch (target < 200 ms)\n", firstFrameMs);
  std::printf("first frame of the 3D demo scene: %.1f ms after building it began (%.1f ms after launch)\n", first3dMs,
              first3dSinceLaunchMs);
  std::printf("demo scene: median frame %.2f ms over %d frames\n", medianDemoMs, o.frames);
  std::printf("demo scene: peak resident memory %.1f MB (target < 100 MB)\n", static_cast<double>(demoPeakKb) / 1024.0);
  std::printf("  of which the driver floor: %.1f MB with a bare GL context, %.1f MB once the 2D frame's shader ran\n",
              static_cast<double>(contextKb) / 1024.0, static_cast<double>(afterLoadingKb) / 1024.0);
  std::fflush(stdout);

  int bargc = static_cast<int>(rest.size());
  benchmark::Initialize(&bargc, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [level, median] : gMedians)
    std::printf("2000 boxes at %dx%d, quality %d (%s): median frame %.2f ms (target < 33 ms)%s\n", wo.width, wo.height, level,
                QualitySettings::levels()[static_cast<size_t>(level)].name.c_str(), median, median < 33.0 ? "" : "  [over]");
  return 0;
}
