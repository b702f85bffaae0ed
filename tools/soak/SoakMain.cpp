// empina_soak: the real game (every registered scene, the saved game, a window under SDL's
// offscreen driver unless --headless) played by random input for a while of real time.
// It fails on a crash (the sanitizers of the dev build report those), on a transform that is
// not finite, and on memory growing by more than --max-growth percent after the warm-up:
// --warmup seconds, and until every scene has been up once (memory freed by a big scene mostly
// stays with the process, so the figure settles only after the biggest). MemoryRule says how:
// the process's resident figure, and each scene's live heap visit after visit. A quit (the
// window's or a scene's) starts the game again, as a player would.
//
//   empina_soak [--seconds 600] [--warmup 60] [--max-growth 5] [--scene-seconds 10] [--seed N]
//               [--headless] [--data-dir DIR] [--trace FILE] [--only SCENE] [--heap-profile SCENE]
//   empina_soak --judge TRACE [--warmup 60] [--max-growth 5]
//
// --only keeps to one scene (see SoakDriver), to tell a scene's own growth from what the others leave.
// --trace writes one line a second (see traceLine: resident, live heap, visit, the resident
// figure's anonymous and file parts, what malloc holds) and a "jump" line for any frame that took
// more than 8 MB. --judge applies the memory rule to such a trace again.
// --heap-profile (sanitizer build only) prints the live heap by allocation stack to stderr two
// seconds into every visit of SCENE, to tell by stack what a long session keeps (run with
// ASAN_OPTIONS=malloc_context_size=16:symbolize=0 and compare two visits' lists with
// tools/soak/profile_diff.py).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>

#include "MemoryRule.hpp"
#include "MemorySample.hpp"
#include "SoakDriver.hpp"
#include "content/Scenes.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessMemory.hpp"
#include "platform/scene/World.hpp"

using platform::liveHeapMegabytes;
using platform::residentMegabytes;

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
extern "C" void __sanitizer_print_memory_profile(size_t top_percent, size_t max_contexts);
#endif

namespace {
using Clock = std::chrono::steady_clock;

struct Settings {
  double seconds = 600, warmup = 60, maxGrowth = 5, sceneSeconds = 10;
  uint64_t seed = 0;
  bool headless = false;
  std::string dataDir, trace, only, judge, heapProfile;
};

bool parse(int argc, char** argv, Settings& s) {
  s.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--headless") s.headless = true;
    else if (a == "--seconds" && hasValue) s.seconds = std::atof(argv[++i]);
    else if (a == "--warmup" && hasValue) s.warmup = std::atof(argv[++i]);
    else if (a == "--max-growth" && hasValue) s.maxGrowth = std::atof(argv[++i]);
    else if (a == "--scene-seconds" && hasValue) s.sceneSeconds = std::atof(argv[++i]);
    else if (a == "--seed" && hasValue) s.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--data-dir" && hasValue) s.dataDir = argv[++i];
    else if (a == "--trace" && hasValue) s.trace = argv[++i];
    else if (a == "--only" && hasValue) s.only = argv[++i];
    else if (a == "--judge" && hasValue) s.judge = argv[++i];
#if defined(__SANITIZE_ADDRESS__)
    else if (a == "--heap-profile" && hasValue) s.heapProfile = argv[++i];
#endif
    else return false;
  }
  return s.seconds > 0 && s.warmup >= 0 && s.warmup < s.seconds && s.maxGrowth > 0 && s.sceneSeconds > 0;
}

int printVerdict(const soak::MemoryRule::Verdict& v, double maxGrowth) {
  for (const std::string& line : soak::MemoryRule::report(v, maxGrowth)) std::printf("soak:   %s\n", line.c_str());
  if (!v.passed) {
    std::printf("soak FAILED: %s\n", v.failure.c_str());
    return 1;
  }
  std::printf("soak passed\n");
  return 0;
}

// --judge: the memory rule applied to a trace written before.
int judgeTrace(const Settings& set) {
  std::ifstream in(set.judge);
  if (!in) {
    std::fprintf(stderr, "soak: cannot read the trace %s\n", set.judge.c_str());
    return 2;
  }
  soak::TraceReader reader(set.warmup);
  soak::MemoryRule rule(set.maxGrowth, 30, set.warmup);
  int samples = 0;
  for (std::string line; std::getline(in, line);)
    if (auto s = reader.read(line)) {
      rule.add(*s);
      ++samples;
    }
  std::printf("soak: %d samples in %s\n", samples, set.judge.c_str());
  return printVerdict(rule.judge(), set.maxGrowth);
}
}  // namespace

int main(int argc, char** argv) {
  Settings set;
  if (!parse(argc, argv, set)) {
    std::fprintf(stderr,
                 "usage: empina_soak [--seconds S] [--warmup S] [--max-growth PERCENT] [--scene-seconds S] [--seed N] "
                 "[--headless] [--data-dir DIR] [--trace FILE] [--only SCENE] [--heap-profile SCENE] [--judge TRACE]\n");
    return 2;
  }
  if (!set.judge.empty()) return judgeTrace(set);
  // Each launch starts threads of its own (the saved game, the sound device, glyphs, scene
  // preparation), and glibc gives a new thread a new heap arena while there are fewer than eight
  // a core: relaunched in one process, the game would take a fresh arena now and then and the
  // resident figure would rise by about 8 MB a step for some twenty launches, which no player
  // ever sees. Two arenas hold the figure level across launches; a leak still raises it. (The
  // sanitizer build has an allocator of its own and ignores this.)
  mallopt(M_ARENA_MAX, 2);
  // The game's own allocator settings (Application) hold here as in the game: setting the trim
  // threshold also stops glibc raising its mmap threshold to the biggest block freed (the sound
  // context's 7.4 MB), after which every block up to that size was kept in the heap once freed.
  // The log keeps no lines in memory, as in the game.
  platform::log::memory().setCapacity(0);
  std::string dataDir = set.dataDir;
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
  } cleanup;
  if (dataDir.empty()) {
    char tmpl[] = "/tmp/empina-soak-XXXXXX";
    if (!mkdtemp(tmpl)) return 2;
    dataDir = cleanup.dir = tmpl;
  }
  std::printf("soak: %g s, seed %llu, %s, data in %s\n", set.seconds, static_cast<unsigned long long>(set.seed),
              set.headless ? "headless" : "offscreen window", dataDir.c_str());
  std::fflush(stdout);

  std::ofstream trace;
  if (!set.trace.empty()) trace.open(set.trace);
  soak::SoakDriver driver(set.seed, set.sceneSeconds, set.only);
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  soak::MemoryRule rule(set.maxGrowth, 30, set.warmup);
  double lastSample = -1;
  std::string scene;
  double sceneSince = 0;
  int visit = 0, visitLaunch = 0;
  int64_t frames = 0;
  int launches = 0;
  double traceRss = 0, traceFrameAt = 0;
#if defined(__SANITIZE_ADDRESS__)
  int profiledVisit = 0;
#endif
  bool failed = false;
  while (!failed && elapsed() < set.seconds) {
    platform::LaunchOptions o;
    o.headless = set.headless;
    // A window runs frames back to back on the measured frame time, as a slow phone would.
    o.uncapped = true;
    o.dataDir = dataDir;
    o.logLevel = "warn";
    o.width = 640;
    o.height = 360;
    // A player's next launch is a new process, which starts with none of the last one's memory.
    // Here the freed memory of the last launch stays with the allocator, and each launch's few
    // big blocks (the sound context's 7.4 MB first of all) find the holes left between what
    // lived on taken and extend the heap: some 17 MB over seventy launches, with the live heap
    // level. Handing the free pages back between launches keeps that out of the resident figure;
    // what is still allocated (a leak among it) stays.
    if (launches > 0) {
      malloc_trim(0);
#if defined(__SANITIZE_ADDRESS__)
      // The sanitizer's allocator keeps its own caches and ignores malloc_trim.
      __sanitizer_purge_allocator();
#endif
    }
    platform::Application app(o);
    content::registerScenes(app.world());
    if (!set.only.empty() && app.world().scenes().indexOf(set.only) < 0) {
      std::fprintf(stderr, "soak: there is no scene '%s' to keep to\n", set.only.c_str());
      return 2;
    }
    ++launches;
    app.onFrame([&] {
      ++frames;
      if (!driver.frame(app.world())) {
        failed = true;
        return false;
      }
      const double t = elapsed();
      if (trace.is_open()) {
        // A jump within one frame: the scenes on either side of it and how long it took.
        const double rss = residentMegabytes();
        if (rss > traceRss + 8)
          trace << std::fixed << std::setprecision(2) << t << "\tjump\t" << scene << " -> "
                << app.world().scenes().activeName() << '\t' << traceRss << " -> " << rss << " MB in a frame of "
                << (t - traceFrameAt) << " s" << std::endl;
        traceRss = rss;
        traceFrameAt = t;
      }
      if (const std::string& now = app.world().scenes().activeName(); now != scene || launches != visitLaunch) {
        scene = now;
        visitLaunch = launches;
        sceneSince = t;
        ++visit;
      }
      if (t - lastSample >= 1) {
        lastSample = t;
        soak::MemorySample m = soak::readProcessMemory();
        m.seconds = t;
        m.launch = launches;
        m.scene = scene;
        m.objects = app.world().scene().objectCount();
        m.visit = visit;
        m.intoVisit = t - sceneSince;
        m.warm = t >= set.warmup && driver.toured();
        if (trace.is_open()) trace << soak::traceLine(m) << std::endl;
        rule.add(m);
      }
#if defined(__SANITIZE_ADDRESS__)
      if (scene == set.heapProfile && visit != profiledVisit && t - sceneSince >= 2) {
        profiledVisit = visit;
        std::fprintf(stderr, "soak: heap profile at %.1f s, scene %s, %.1f s into the visit\n", t, scene.c_str(),
                     t - sceneSince);
        __sanitizer_print_memory_profile(100, 100000);
      }
#endif
      return t < set.seconds;
    });
    if (int code = app.run(); code != 0) {
      std::fprintf(stderr, "soak: the game ended with status %d\n", code);
      return 1;
    }
  }

  std::printf("soak: %.0f s, %lld frames, %d launch(es), %lld input events; scene loads:", elapsed(),
              static_cast<long long>(frames), launches, static_cast<long long>(driver.events()));
  for (const auto& [name, n] : driver.sceneLoads()) std::printf(" %s %d", name.c_str(), n);
  std::printf("\n");
  if (failed) {
    std::printf("soak FAILED: %s\n", driver.what().c_str());
    return 1;
  }
  return printVerdict(rule.judge(), set.maxGrowth);
}
