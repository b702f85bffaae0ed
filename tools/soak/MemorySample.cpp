/*
 * Reads the process's memory figures and converts samples to and from tab-separated trace lines.
 * readProcessMemory fills in the memory fields alone and leaves time, scene and visit at their
 * defaults. It takes the sanitizer's share, worked out from the process's mappings, off the
 * resident figure. TraceReader tells the line's format by its number of fields and carries state
 * from line to line for the short one.
 */
#include "MemorySample.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessMemory.hpp"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_heap_size();
extern "C" void __asan_get_shadow_mapping(size_t* scale, size_t* offset);
#endif

namespace soak {

// The field order must match the indices in TraceReader::read, and a scene name must hold no tab.
// Figures are rounded to one decimal, so a sample read back is not exact.
std::string traceLine(const MemorySample& s) {
  char line[256];
  std::snprintf(line, sizeof line, "%.1f\t%d\t%s\t%.1f\t%d\t%.1f\t%d\t%.1f\t%d\t%.1f\t%.1f\t%.1f\t%.1f",
                s.seconds, s.launch, s.scene.c_str(), s.resident, s.objects, s.liveHeap, s.visit, s.intoVisit,
                s.warm ? 1 : 0, s.anon, s.file, s.heapHeld, s.processResident);
  return line;
}

std::optional<MemorySample> TraceReader::read(const std::string& line) {
  if (line.empty() || line[0] == '#') return std::nullopt;
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
  if (f.size() < 6 || f[1] == "jump") return std::nullopt;
  MemorySample s;
  try {
    s.seconds = std::stod(f[0]);
    s.launch = std::stoi(f[1]);
    s.scene = f[2];
    s.resident = std::stod(f[3]);
    s.objects = std::stoi(f[4]);
    s.liveHeap = std::stod(f[5]);
    // These lines bring their own visit and warm values, so the reader's counters are neither used
    // nor changed. The last two fields may be absent and then stay -1.
    if (f.size() >= 11) {
      s.visit = std::stoi(f[6]);
      s.intoVisit = std::stod(f[7]);
      s.warm = f[8] == "1";
      s.anon = std::stod(f[9]);
      s.file = std::stod(f[10]);
      if (f.size() >= 12) s.heapHeld = std::stod(f[11]);
      if (f.size() >= 13) s.processResident = std::stod(f[12]);
      return s;
    }
  } catch (const std::exception&) {
    // stoi and stod throw on text that is not a number or is out of range; the whole line is then
    // dropped.
    return std::nullopt;
  }
  // Compares with the previous short line, so a trace must be read in order by one reader.
  // lastLaunch_ starts at -1, which makes the first line of launch 0 open visit 1.
  if (s.scene != lastScene_ || s.launch != lastLaunch_) {
    ++visit_;
    visitSince_ = s.seconds;
    lastScene_ = s.scene;
    lastLaunch_ = s.launch;
  }
  s.visit = visit_;
  // The visit's first sample counts as its start: it comes within a second of it.
  s.intoVisit = s.seconds - visitSince_;
  s.warm = s.seconds >= warmup_;
  return s;
}

MemorySample readProcessMemory() {
  MemorySample s;
  s.resident = platform::residentMegabytes();
  s.liveHeap = platform::liveHeapMegabytes();
  // When nothing is to be taken off, processResident keeps its -1 and resident stays the process's
  // own.
  if (const double own = sanitizerOwnMegabytes(s.liveHeap); own > 0) {
    s.processResident = s.resident;
    s.resident -= own;
  }
#if defined(__SANITIZE_ADDRESS__)
  s.heapHeld = static_cast<double>(__sanitizer_get_heap_size()) / (1024.0 * 1024.0);
#else
  const struct mallinfo2 m = mallinfo2();
  // arena leaves out the blocks the allocator maps one by one; hblkhd adds them.
  s.heapHeld = static_cast<double>(m.arena + m.hblkhd) / (1024.0 * 1024.0);
#endif
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "RssAnon: %ld", &kb) == 1) s.anon = static_cast<double>(kb) / 1024.0;
      else if (std::sscanf(line, "RssFile: %ld", &kb) == 1) s.file = static_cast<double>(kb) / 1024.0;
    }
    std::fclose(f);
  }
  return s;
}

double sanitizerOwnMegabytes(double liveHeapMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
  // The allocator's space on x86-64 Linux (the sanitizer's kAllocatorSpace and kAllocatorSize):
  // all blocks up to its largest size class come from here.
  static constexpr uintptr_t kSpaceBegin = 0x600000000000ULL, kSpaceEnd = kSpaceBegin + 0x40000000000ULL;
  // A static initializer runs once, so the probe is made on the first call and the warning is
  // logged at most once.
  static const bool spaceFound = [] {
    void* probe = std::malloc(64);
    const auto at = reinterpret_cast<uintptr_t>(probe);
    std::free(probe);
    const bool found = at >= kSpaceBegin && at < kSpaceEnd;
    if (!found)
      platform::log::warn("soak: the sanitizer's allocator is not at 0x{:x}; its memory is judged with the game's",
                          kSpaceBegin);
    return found;
  }();
  if (!spaceFound) return 0;
  size_t scale = 0, offset = 0;
  // The shadow of an address lies at (address >> scale) + offset: with scale 3, 47 bits of
  // addresses need 2^44 bytes of shadow.
  __asan_get_shadow_mapping(&scale, &offset);
  // The shadow of the whole 47-bit address space.
  const uintptr_t shadowBegin = offset, shadowEnd = offset + ((uintptr_t{1} << 47) >> scale);
  FILE* f = std::fopen("/proc/self/smaps", "r");
  // Without the mappings nothing is taken off, and the resident figure keeps the sanitizer's
  // memory.
  if (!f) return 0;
  char line[512];
  long kb = 0, allocatorKb = 0, shadowKb = 0;
  // Where the next Rss figure is added; null while in a mapping that belongs to neither range,
  // whose figures are skipped.
  long* into = nullptr;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long begin = 0, end = 0;
    // A mapping's first line ("begin-end perms ..."), then its figures ("Rss: 12 kB").
    if (std::sscanf(line, "%lx-%lx ", &begin, &end) == 2) {
      into = begin >= kSpaceBegin && end <= kSpaceEnd ? &allocatorKb
             : begin >= shadowBegin && end <= shadowEnd ? &shadowKb
                                                        : nullptr;
    } else if (into && std::sscanf(line, "Rss: %ld kB", &kb) == 1) {
      *into += kb;
    }
  }
  std::fclose(f);
  // 300 MB of allocator pages and 100 MB of shadow with 250 MB live give 150. Live blocks mapped
  // outside the allocator's space can push the difference below zero, hence the floor.
  return std::max(0.0, static_cast<double>(allocatorKb + shadowKb) / 1024.0 - liveHeapMegabytes);
#else
  (void)liveHeapMegabytes;
  return 0;
#endif
}

}  // namespace soak
