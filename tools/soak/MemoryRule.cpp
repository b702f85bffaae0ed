/*
 * Keeps a soak's warm samples and turns them into a verdict and its printed lines. judge goes
 * through the samples once for the process's figures and again to group them by scene and visit,
 * then holds both against the limit. It takes the first and last sample as the ends of the span,
 * so samples must be added in time order. A scene is named as the failure only when the process's
 * own check has passed.
 */
#include "MemoryRule.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

namespace soak {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// A start of zero or less gives 0 instead of a division by zero; 200 to 210 gives 5.
double percent(double from, double to) { return from > 0 ? (to - from) / from * 100 : 0; }

// Growth over the samples' span of a least-squares line through them, in percent of where it starts.
double trendGrowth(const std::vector<MemorySample>& s) {
  if (s.size() < 2) return 0;
  double mt = 0, mr = 0;
  for (const MemorySample& m : s) {
    mt += m.seconds;
    mr += m.resident;
  }
  mt /= static_cast<double>(s.size());
  mr /= static_cast<double>(s.size());
  double cov = 0, var = 0;
  for (const MemorySample& m : s) {
    cov += (m.seconds - mt) * (m.resident - mr);
    var += (m.seconds - mt) * (m.seconds - mt);
  }
  // Samples that all share one time have no slope, and the division below would fail.
  if (var <= 0) return 0;
  const double slope = cov / var;
  // The fitted line passes through the means, so this is its height at the first sample's time.
  // Samples of 100, 110 and 120 MB at 0, 10 and 20 s have slope 1 and means 10 and 110: from is
  // 100 and the growth 20 %.
  const double from = mr + slope * (s.front().seconds - mt);
  return percent(from, from + slope * (s.back().seconds - s.front().seconds));
}

struct Visit {
  double resident = kInf, heap = kInf;
};
}  // namespace

void MemoryRule::add(const MemorySample& s) {
  if (s.warm) samples_.push_back(s);
}

MemoryRule::Verdict MemoryRule::judge() const {
  Verdict v;
  // passed stays true here; judged, still false, tells this case from a real pass.
  if (samples_.empty()) return v;
  v.judged = true;
  v.warmAt = samples_.front().seconds;
  const double last = samples_.back().seconds;
  // With less than two windows of soak after the warm-up the two stretches share the middle.
  const double window = std::min(window_, (last - v.warmAt) / 2);
  // Warm at 60 s, last sample at 100 s and window_ 30 make the window 20: start is the lowest
  // figure of 60..80 s, end that of 80..100 s. The first and last samples fall in their own
  // stretches, so neither stays infinite.
  double start = kInf, end = kInf, processStart = kInf, processEnd = kInf;
  for (const MemorySample& s : samples_) {
    if (s.seconds <= v.warmAt + window) start = std::min(start, s.resident);
    if (s.seconds >= last - window) end = std::min(end, s.resident);
    v.peak = std::max(v.peak, s.resident);
    // A sample without this figure holds -1, which would otherwise win every minimum below.
    if (s.processResident < 0) continue;
    if (s.seconds <= v.warmAt + window) processStart = std::min(processStart, s.processResident);
    if (s.seconds >= last - window) processEnd = std::min(processEnd, s.processResident);
  }
  if (processStart < kInf && processEnd < kInf) {
    v.processStart = processStart;
    v.processEnd = processEnd;
  }
  v.start = start;
  v.end = end;
  v.growth = percent(start, end);
  v.trend = trendGrowth(samples_);

  std::map<std::string, std::vector<Visit>> byScene;
  std::map<int, std::pair<std::string, size_t>> visitIndex;  // visit number -> scene, index in its list
  std::map<int, double> launchedAt;  // the relaunches', by their first sample
  for (const MemorySample& s : samples_) {
    // try_emplace keeps the time of a launch's first sample. This must come before the skips
    // below, or the launch would seem to start later than it did. The first launch gets no entry,
    // so none of its samples are dropped for it.
    if (s.launch != samples_.front().launch) launchedAt.try_emplace(s.launch, s.seconds);
    if (s.intoVisit < 1) continue;
    if (auto l = launchedAt.find(s.launch); l != launchedAt.end() && s.seconds - l->second < launchWarmup_) continue;
    // A new visit number gets a slot at the end of its scene's list, and later samples find it
    // again through the index. The key is the visit number alone, so numbers must not repeat
    // across launches.
    auto [it, fresh] = visitIndex.try_emplace(s.visit, s.scene, 0);
    std::vector<Visit>& visits = byScene[s.scene];
    if (fresh) {
      it->second.second = visits.size();
      visits.emplace_back();
    }
    Visit& visit = visits[it->second.second];
    visit.resident = std::min(visit.resident, s.resident);
    visit.heap = std::min(visit.heap, s.liveHeap);
  }
  for (const auto& [name, visits] : byScene) {
    SceneFigures f;
    f.name = name;
    f.visits = static_cast<int>(visits.size());
    // With a single visit the index falls back to 0, and from and to are the same visit.
    f.residentFrom = visits[std::min<size_t>(1, visits.size() - 1)].resident;
    f.residentTo = visits.back().resident;
    // Rounded up, so there is at least one visit in each third: 7 visits compare the first 3 with
    // the last 3. From two visits on the thirds do not overlap.
    const size_t third = (visits.size() + 2) / 3;
    f.heapFrom = f.heapTo = kInf;
    for (size_t i = 0; i < third; ++i) {
      f.heapFrom = std::min(f.heapFrom, visits[i].heap);
      f.heapTo = std::min(f.heapTo, visits[visits.size() - 1 - i].heap);
    }
    // One visit is its own early and late third: nothing to compare.
    f.heapGrowth = visits.size() < 2 ? 0 : f.heapTo - f.heapFrom;
    v.scenes.push_back(f);
  }

  char what[256];
  if (v.growth > maxGrowth_) {
    std::snprintf(what, sizeof what, "the process's resident memory grew %.1f %% after the warm-up (at most %g %%)",
                  v.growth, maxGrowth_);
    v.passed = false;
    v.failure = what;
  } else {
    // The percentage becomes MB of the process's figure: a start of 400 MB and a limit of 5 %
    // allow each scene 20 MB.
    const double allowed = v.start * maxGrowth_ / 100;
    const SceneFigures* worst = nullptr;
    // Only the scene that grew most is reported; on a tie the first by name stays, as byScene is
    // sorted.
    for (const SceneFigures& f : v.scenes)
      if (f.heapGrowth > allowed && (!worst || f.heapGrowth > worst->heapGrowth)) worst = &f;
    if (worst) {
      std::snprintf(what, sizeof what,
                    "the live heap in %s grew %.1f MB from its early visits to its late ones (at most %.1f MB, %g %% "
                    "of the resident figure)",
                    worst->name.c_str(), worst->heapGrowth, allowed, maxGrowth_);
      v.passed = false;
      v.failure = what;
    }
  }
  return v;
}

// The verdict does not carry the limit, so pass the same percentage the rule was built with, or
// the printed limits will not match the judgement.
std::vector<std::string> MemoryRule::report(const Verdict& v, double maxGrowthPercent) {
  std::vector<std::string> lines;
  if (!v.judged) {
    lines.push_back("memory not judged: the soak ended before its warm-up did (its time and every scene once)");
    return lines;
  }
  char line[256];
  std::snprintf(line, sizeof line,
                "resident memory after the warm-up (%.0f s) %.1f MB, at the end %.1f MB (%+.1f %%, the lowest of a "
                "stretch each, at most %g %%), peak %.1f MB; a line through it %+.1f %%",
                v.warmAt, v.start, v.end, v.growth, maxGrowthPercent, v.peak, v.trend);
  lines.push_back(line);
  if (v.processStart >= 0) {
    std::snprintf(line, sizeof line,
                  "that is the process's less the sanitizer's own memory; the process's own %.1f -> %.1f MB (%+.1f %%, "
                  "not judged)",
                  v.processStart, v.processEnd, percent(v.processStart, v.processEnd));
    lines.push_back(line);
  }
  std::snprintf(line, sizeof line,
                "scene        visits  resident MB (2nd visit -> last)  live heap MB (early -> late visits, at most "
                "%+.1f MB)",
                v.start * maxGrowthPercent / 100);
  lines.push_back(line);
  for (const SceneFigures& f : v.scenes) {
    std::snprintf(line, sizeof line, "%-12s %6d  %8.1f -> %6.1f (%+5.1f %%)      %6.1f -> %6.1f (%+5.1f MB)", f.name.c_str(),
                  f.visits, f.residentFrom, f.residentTo, percent(f.residentFrom, f.residentTo), f.heapFrom, f.heapTo,
                  f.heapGrowth);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace soak
