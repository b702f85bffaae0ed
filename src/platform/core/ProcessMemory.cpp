#include "platform/core/ProcessMemory.hpp"

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace platform {

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double liveHeapMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
  const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 m = mallinfo2();
  const double bytes = static_cast<double>(m.uordblks) + static_cast<double>(m.hblkhd);
#endif
  return bytes / (1024.0 * 1024.0);
}

namespace {

// Whether the loader wrote into the object's code (text relocations): those pages are the
// process's own copies, and must stay.
bool codeWasRelocated(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
    const auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
    for (; d->d_tag != DT_NULL; ++d)
      if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return true;
  }
  return false;
}

struct Walk {
  std::string_view only;            // a part of the file names to release; empty: all
  std::vector<std::string> names;   // first walk: the libraries, by the names they were loaded under
  // Second walk: only these libraries (and the program, unless `only` is given) are released.
  const std::vector<std::string>* pinned = nullptr;
  std::vector<std::pair<uintptr_t, uintptr_t>> readOnly;  // whole pages of segments never written
};

int visit(dl_phdr_info* info, size_t, void* data) {
  Walk& walk = *static_cast<Walk*>(data);
  const std::string name = info->dlpi_name ? info->dlpi_name : "";
  // The kernel's page of code has no file behind it.
  if (name.find("linux-vdso") != std::string::npos) return 0;
  if (!walk.only.empty() && name.find(walk.only) == std::string::npos) return 0;
  if (!walk.pinned) {
    if (!name.empty()) walk.names.push_back(name);
    return 0;
  }
  if (!name.empty() && std::find(walk.pinned->begin(), walk.pinned->end(), name) == walk.pinned->end()) return 0;
  if (codeWasRelocated(*info)) return 0;
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    // Writable segments hold the process's data, the relocated read-only data among them.
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
    // Whole pages of the file's bytes only: an end page may be shared with a written neighbour.
    const uintptr_t start = (info->dlpi_addr + ph.p_vaddr + page - 1) & ~(page - 1);
    const uintptr_t end = (info->dlpi_addr + ph.p_vaddr + ph.p_filesz) & ~(page - 1);
    if (end > start) walk.readOnly.emplace_back(start, end);
  }
  return 0;
}

}  // namespace

double releaseLoadedCode(std::string_view only) {
  Walk walk;
  walk.only = only;
  dl_iterate_phdr(visit, &walk);
  // Each library is held loaded while its pages are given back, so that none is unloaded
  // meanwhile and its addresses handed to other memory.
  std::vector<void*> pins;
  std::vector<std::string> pinned;
  for (const std::string& name : walk.names)
    if (void* pin = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
      pins.push_back(pin);
      pinned.push_back(name);
    }
  walk.pinned = &pinned;
  dl_iterate_phdr(visit, &walk);
  size_t bytes = 0;
  for (const auto& [start, end] : walk.readOnly)
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) bytes += end - start;
  for (void* pin : pins) dlclose(pin);
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

MemoryRange growMainHeap(size_t bytes) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  char* const before = static_cast<char*>(sbrk(0));
  // The next growth of the heap adds the padding too; a block the free chunks cannot hold
  // (below the mapping threshold, so from the heap) makes it grow.
  mallopt(M_TOP_PAD, static_cast<int>(bytes));
  std::vector<void*> blocks;
  for (int i = 0; i < 64 && sbrk(0) == before; ++i) blocks.push_back(std::malloc(100 << 10));
  for (void* b : blocks) std::free(b);
  mallopt(M_TOP_PAD, 128 << 10);  // glibc's default
  char* const end = static_cast<char*>(sbrk(0));
  const uintptr_t start = (reinterpret_cast<uintptr_t>(before) + page - 1) & ~(page - 1);
  if (end <= before || reinterpret_cast<uintptr_t>(end) <= start) return {};
  return {reinterpret_cast<void*>(start), reinterpret_cast<uintptr_t>(end) - start};
#else
  (void)bytes;
  return {};
#endif
}

bool prefaultPages(MemoryRange range) {
#if defined(MADV_POPULATE_WRITE)
  return range.bytes && madvise(range.start, range.bytes, MADV_POPULATE_WRITE) == 0;
#else
  (void)range;
  return false;
#endif
}

}  // namespace platform
