#include "MemoryRule.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace {
using soak::MemoryRule;
using soak::MemorySample;

std::vector<MemorySample> readTrace(const std::string& name) {
  std::ifstream in(std::string(EMPINA_SOAK_TRACES) + "/" + name);
  EXPECT_TRUE(in) << name;
  soak::TraceReader reader(60);
  std::vector<MemorySample> samples;
  for (std::string line; std::getline(in, line);)
    if (auto s = reader.read(line)) samples.push_back(*s);
  return samples;
}

MemoryRule::Verdict judge(const std::vector<MemorySample>& samples) {
  MemoryRule rule(5);
  for (const MemorySample& s : samples) rule.add(s);
  return rule.judge();
}

// The rule the soak had before: each scene's first resident figure after the warm-up against
// its last, in percent; the worst scene.
double firstAgainstLastWorst(const std::vector<MemorySample>& samples) {
  std::map<std::string, std::pair<double, double>> byScene;
  for (const MemorySample& s : samples) {
    if (!s.warm || s.intoVisit < 1) continue;
    auto [it, fresh] = byScene.try_emplace(s.scene, s.resident, s.resident);
    it->second.second = s.resident;
  }
  double worst = 0;
  for (const auto& [name, m] : byScene) worst = std::max(worst, (m.second - m.first) / m.first * 100);
  return worst;
}

// What a fault would add to a recorded soak, from `from` seconds on.
struct Fault {
  const char* what;
  double perVisit = 0;  // MB kept by every visit of `scene`
  const char* scene = "";
  // The kept memory comes out of what the allocator holds free, so the resident figure does not
  // show it (yet); otherwise the heap grows by it.
  bool fromFree = false;
  double outsidePerMinute = 0;  // MB a minute mapped outside the heap (resident only)
  double highWater = 0;         // MB the allocator keeps at once, free
  bool passes = false;
  const char* failsOn = "";  // in the failure's text
  // A relaunch `relaunchAfter` seconds after the fault begins (0: none): every cache starts
  // empty, and the live heap reads `cold` MB lower for the launch's first minute.
  double relaunchAfter = 0, cold = 0;
};

std::vector<MemorySample> withFault(std::vector<MemorySample> samples, const Fault& f, double from) {
  double kept = 0;
  int lastVisit = -1;
  for (MemorySample& s : samples) {
    if (s.seconds < from) continue;
    if (s.scene == f.scene && s.visit != lastVisit) {
      lastVisit = s.visit;
      kept += f.perVisit;
    }
    if (f.relaunchAfter > 0 && s.seconds >= from + f.relaunchAfter) {
      s.launch += 1;
      s.visit += 10000;  // the visit under way ends at the quit
      if (s.seconds < from + f.relaunchAfter + 60) s.liveHeap -= f.cold;
    }
    const double outside = f.outsidePerMinute * (s.seconds - from) / 60;
    const double grown = (f.fromFree ? 0 : kept) + f.highWater;
    s.liveHeap += kept;
    s.heapHeld += grown;
    s.resident += grown + outside;
    s.anon += grown + outside;
  }
  return samples;
}
}  // namespace

// A ten-minute release soak (one sample in three kept): the process's resident figure climbs
// after the warm-up as the allocator's high water rises, and a scene sampled first before that
// and last after it reads as growing, while nothing is kept.
TEST(MemoryRule, HighWaterInARecordedSoakPasses) {
  const auto samples = readTrace("release_high_water.tsv");
  ASSERT_GT(samples.size(), 100u);
  EXPECT_GT(firstAgainstLastWorst(samples), 5) << "the trace no longer shows what the rule must tell apart";
  const auto v = judge(samples);
  EXPECT_TRUE(v.passed) << v.failure;
  EXPECT_LT(v.growth, 5);
}

// The same soak with a fault added after its warm-up.
TEST(MemoryRule, FaultsAddedToARecordedSoak) {
  const auto samples = readTrace("release_high_water.tsv");
  const double warmAt = std::find_if(samples.begin(), samples.end(), [](auto& s) { return s.warm; })->seconds;
  const Fault faults[] = {
      {"nothing", 0, "", false, 0, 0, true},
      {"3 MB of free memory kept at once", 0, "", false, 0, 3, true},
      {"0.5 MB a visit of a scene visited 18 times", 0.5, "mapas", false, 0, 0, false, "process's resident"},
      // What one scene keeps raises every scene's heap from then on.
      {"2.5 MB a visit of a scene visited 10 times, out of free memory", 2.5, "demo", true, 0, 0, false,
       "live heap in"},
      {"a mapping of 1.2 MB a minute outside the heap", 0, "", false, 1.2, 0, false, "process's resident"},
      // A relaunch's first minute is the launch's own warm-up, as the soak's first minute is.
      {"a relaunch, its first minute 8 MB lower", 0, "", false, 0, 0, true, "", 1, 8},
      {"2.5 MB a visit of a scene, out of free memory, and a relaunch", 2.5, "demo", true, 0, 0, false,
       "live heap in", 1, 8},
  };
  for (const Fault& f : faults) {
    const auto v = judge(withFault(samples, f, warmAt + 30));
    EXPECT_EQ(v.passed, f.passes) << f.what << ": " << v.failure;
    EXPECT_NE(v.failure.find(f.failsOn), std::string::npos) << f.what << ": " << v.failure;
  }
}

// A trace line reads back as written; an older trace's six fields get their visits from the
// scene's name and the launch, and "jump" lines and comments are passed over.
TEST(MemoryRule, TraceLinesReadBack) {
  MemorySample s;
  s.seconds = 75.5;
  s.launch = 2;
  s.scene = "CenaPISTA";
  s.objects = 510;
  s.visit = 9;
  s.intoVisit = 3.5;
  s.warm = true;
  s.resident = 151.7;
  s.liveHeap = 45.1;
  s.anon = 68.2;
  s.file = 86.4;
  s.heapHeld = 59.4;
  soak::TraceReader reader(60);
  const auto back = reader.read(soak::traceLine(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->scene, "CenaPISTA");
  EXPECT_EQ(back->visit, 9);
  EXPECT_TRUE(back->warm);
  EXPECT_DOUBLE_EQ(back->heapHeld, 59.4);
  EXPECT_DOUBLE_EQ(back->processResident, -1);

  soak::TraceReader old(60);
  const char* lines[] = {"# a comment",           "0.9\t1\tLoading\t104.9\t25\t21.6",
                         "1.05\tjump\tLoading -> Loading\t104.95 -> 113.06 MB in a frame of 0.18 s",
                         "1.9\t1\tLoading\t116.9\t31\t32.7", "4.9\t1\tcapacetes\t128.5\t88\t35.7",
                         "5.9\t2\tcapacetes\t127.3\t88\t33.0", "61.0\t2\tcapacetes\t127.3\t88\t33.0"};
  std::vector<MemorySample> read;
  for (const char* l : lines)
    if (auto r = old.read(l)) read.push_back(*r);
  ASSERT_EQ(read.size(), 5u);
  const int visits[] = {1, 1, 2, 3, 3};
  for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].visit, visits[i]) << i;
  EXPECT_DOUBLE_EQ(read[1].intoVisit, 1.0);
  EXPECT_FALSE(read[3].warm);
  EXPECT_TRUE(read[4].warm);
  EXPECT_EQ(read[4].heapHeld, -1);
}

// The figure the soak judges, read from this process: what it allocates (small blocks from the
// allocator's own space, big ones mapped apart) raises it, and under the sanitizers what it frees
// leaves it although the sanitizer keeps the memory (its quarantine, its size classes' free
// chunks), which the process's own figure still shows.
TEST(MemorySample, WhatTheProgramAllocatesCountsAndWhatTheSanitizerKeepsDoesNot) {
  const MemorySample before = soak::readProcessMemory();
  std::vector<std::unique_ptr<char[]>> blocks;
  constexpr size_t kSmall = 4096, kSmallBlocks = 40 * 256, kBig = 4 << 20, kBigBlocks = 4;
  for (size_t i = 0; i < kSmallBlocks + kBigBlocks; ++i) {
    const size_t size = i < kSmallBlocks ? kSmall : kBig;
    blocks.emplace_back(new char[size]);
    std::memset(blocks.back().get(), 1, size);
  }
  const MemorySample held = soak::readProcessMemory();
  EXPECT_GT(held.liveHeap - before.liveHeap, 55);
  EXPECT_GT(held.resident - before.resident, 50) << "56 MB allocated and written";
  blocks.clear();
  const MemorySample freed = soak::readProcessMemory();
  EXPECT_LT(freed.liveHeap - before.liveHeap, 2);
#if defined(__SANITIZE_ADDRESS__)
  ASSERT_GE(freed.processResident, 0) << "the sanitizer's memory was not found";
  EXPECT_GT(freed.processResident - before.processResident, 30) << "the sanitizer keeps what was freed";
  EXPECT_LT(freed.resident, held.resident - 30) << "but the judged figure gives it back";
#else
  EXPECT_EQ(freed.processResident, -1);
#endif
}
