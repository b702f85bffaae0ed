#include "MemorySample.hpp"

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/core/ProcessMemory.hpp"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_heap_size();
#endif

namespace soak {

std::string traceLine(const MemorySample& s) {
  char line[256];
  std::snprintf(line, sizeof line, "%.1f\t%d\t%s\t%.1f\t%d\t%.1f\t%d\t%.1f\t%d\t%.1f\t%.1f\t%.1f", s.seconds,
                s.launch, s.scene.c_str(), s.resident, s.objects, s.liveHeap, s.visit, s.intoVisit, s.warm ? 1 : 0,
                s.anon, s.file, s.heapHeld);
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
    if (f.size() >= 11) {
      s.visit = std::stoi(f[6]);
      s.intoVisit = std::stod(f[7]);
      s.warm = f[8] == "1";
      s.anon = std::stod(f[9]);
      s.file = std::stod(f[10]);
      if (f.size() >= 12) s.heapHeld = std::stod(f[11]);
      return s;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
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
#if defined(__SANITIZE_ADDRESS__)
  s.heapHeld = static_cast<double>(__sanitizer_get_heap_size()) / (1024.0 * 1024.0);
#else
  const struct mallinfo2 m = mallinfo2();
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

}  // namespace soak
