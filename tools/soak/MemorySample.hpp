#pragma once
#include <optional>
#include <string>

namespace soak {

// One reading of the process's memory, taken once a second of the soak. Figures in MB.
struct MemorySample {
  double seconds = 0;  // since the soak started
  int launch = 0;      // the game is started again in the same process after a quit
  std::string scene;
  int objects = 0;
  // A visit is one stay in a scene: it starts with a load of another scene or a launch.
  int visit = 0;
  double intoVisit = 0;  // seconds since the visit began
  bool warm = false;     // the warm-up is over (its time is up and every scene has been up)
  // The resident figure the soak judges. Under the sanitizers it is the process's less the
  // sanitizer's own memory (see sanitizerOwnMegabytes); `processResident` is the process's.
  double resident = 0;
  double processResident = -1;  // -1 where the two are the same
  double liveHeap = 0;  // bytes held by live allocations (the GL driver's among them)
  // The resident figure's two parts: anonymous memory (the heap, stacks, the driver's own
  // mappings) and pages of mapped files (the code and data of the libraries). Shared-library
  // pages come in as code is first run and are bounded by the files; -1 where not known.
  double anon = -1, file = -1;
  // What the allocator holds from the system, live or free: above the live heap, what it keeps
  // for later (its high water); -1 where not known.
  double heapHeld = -1;
};

// A trace line: seconds, launch, scene, resident, objects, live heap, visit, seconds into the
// visit, warm (0/1), anonymous, file, heap held, the process's resident; tab-separated.
std::string traceLine(const MemorySample& s);

// Reads a trace line back; nullopt for a comment, a "jump" line or anything malformed. A line of
// an older trace has the first six fields only: its visits are told by the scene's name changing
// or a new launch, and it is warm from `warmup` seconds on.
class TraceReader {
 public:
  explicit TraceReader(double warmup) : warmup_(warmup) {}
  std::optional<MemorySample> read(const std::string& line);

 private:
  double warmup_;
  int visit_ = 0, lastLaunch_ = -1;
  double visitSince_ = 0;
  std::string lastScene_;
};

// What the process holds now.
MemorySample readProcessMemory();

// Under AddressSanitizer, the resident memory that is the sanitizer's and not the program's,
// in MB: its allocator's resident pages less the live bytes in them (the quarantine of freed
// blocks, redzones, chunk headers, and every size class's free chunks: it never hands the free
// memory of one size to another, so each class keeps its own high water) and its shadow memory
// (an eighth of all memory it ever poisoned). What the program has allocated, and any memory
// mapped outside the allocator (the GL driver's, code, stacks), stays in the figure. Blocks over
// the allocator's largest class are mapped outside its space and are counted twice (as mapped
// memory and as live bytes): a leak of them shows twice as fast. 0 in other builds, and when
// the allocator's space is not where this expects it (with a log line).
double sanitizerOwnMegabytes(double liveHeapMegabytes);

}  // namespace soak
