#pragma once
#include <string>
#include <vector>

#include "MemorySample.hpp"

namespace soak {

// Judges a soak's memory once it is over, from the samples taken after the warm-up.
//
// The process: its resident memory after the warm-up must not grow by more than the limit (under
// the sanitizers, the process's less the sanitizer's own memory: MemorySample). What
// the process holds at one instant depends on the scene up then (and under the sanitizers on
// how much it has just handed back), so each end is read as the lowest figure over a stretch of
// `window` seconds: the first stretch after the warm-up against the last one. A leak raises the
// low figures as much as the high ones. A line fitted through every sample is shown beside it,
// not judged: big scenes coming late in a soak tilt it (under the sanitizers +7.3 % with the
// two ends +2.9 % apart).
//
// Each scene: the live heap (bytes in live allocations) while the scene is up, at its lowest in
// each visit, the scene's early visits against its late ones (the lowest of each third). The
// live heap has no high-water mark: freed memory kept by the allocator or the GL driver is not in
// it, so a scene visited after a heavier one does not start high, and a rise of the allocator's
// high water is no rise of it; what a scene keeps visit after visit raises it. It must not rise
// by more than the limit's share of the process's resident figure, the same amount of memory the
// process may gain; within a visit it moves by a couple of MB with what the scene is doing, a
// twentieth of the scene's own heap. A relaunch starts with every cache empty, the game's and
// the GL driver's (the programs it has compiled, some 15 MB with the software driver, come
// back as scenes are shown), so visits of its first `launchWarmup` seconds are left out, as the
// soak's first minute is: counted, a visit just after a relaunch read 4-5 MB below the scene's
// visits before it and made a growth of its later ones. The scene's resident figure, from its
// second visit to its last, is shown beside it: it follows the process's high water more than
// the scene, and is judged on the process.
class MemoryRule {
 public:
  struct SceneFigures {
    std::string name;
    int visits = 0;
    double residentFrom = 0, residentTo = 0;  // second warm visit's lowest, last visit's lowest
    double heapFrom = 0, heapTo = 0;          // lowest of the early third, of the late third
    double heapGrowth = 0;                    // MB
  };
  struct Verdict {
    bool passed = true;
    bool judged = false;  // false when no sample came after the warm-up
    std::string failure;  // what failed, for the last line
    double start = 0, end = 0, peak = 0, growth = 0, trend = 0;
    // The process's own resident figure, read the same way, where the judged one is less the
    // sanitizer's memory (shown, not judged); -1 otherwise.
    double processStart = -1, processEnd = -1;
    double warmAt = 0;
    std::vector<SceneFigures> scenes;
  };

  // `launchWarmup`: seconds after a relaunch whose visits the scenes' figures leave out.
  explicit MemoryRule(double maxGrowthPercent, double window = 30, double launchWarmup = 60)
      : maxGrowth_(maxGrowthPercent), window_(window), launchWarmup_(launchWarmup) {}
  // Samples before the warm-up's end, and those less than a second into a visit, are left out.
  void add(const MemorySample& s);
  Verdict judge() const;
  // The verdict as the soak prints it, one line each.
  static std::vector<std::string> report(const Verdict& v, double maxGrowthPercent);

 private:
  double maxGrowth_, window_, launchWarmup_;
  std::vector<MemorySample> samples_;
};

}  // namespace soak
