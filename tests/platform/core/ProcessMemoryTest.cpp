/*
 * Checks that the memory of loaded code can be given back to the system while the program goes on
 * using it, and that the heap can be grown and made resident ahead of use. The release tests run
 * libraryWork() before, during or after a release, since its result is wrong or the process dies
 * if code or tables do not come back intact. Resident size is compared before and after, with
 * slack because other pages come and go.
 */
#include "platform/core/ProcessMemory.hpp"

#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Written at run time: data the release must leave alone.
int gChanged = 1;
const char* const gGreeting = "resident";

// Reads a byte of every page of every loaded object's read-only segments, so that they are
// resident; returns the bytes gone over.
size_t touchLoadedCode() {
  size_t bytes = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        size_t& total = *static_cast<size_t*>(data);
        // The vDSO is mapped by the kernel, not from a library file, so it is left out. Returning
        // 0 goes on to the next object; any other value would end the walk.
        if (std::string(info->dlpi_name ? info->dlpi_name : "").find("linux-vdso") != std::string::npos) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          // Writable segments are left out, as their changed pages could not be read back from the
          // file.
          if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
          // Volatile keeps the compiler from dropping reads whose values are not needed.
          const auto* p = reinterpret_cast<const volatile uint8_t*>(info->dlpi_addr + ph.p_vaddr);
          unsigned sum = 0;
          for (size_t off = 0; off < ph.p_filesz; off += 4096) sum = sum + p[off];
          total += ph.p_filesz + (sum & 0);
        }
        return 0;
      },
      &bytes);
  return bytes;
}

// Work through the libraries' code and their relocated tables (virtual calls, the C++
// runtime's exceptions, the maths library).
std::string libraryWork(int i) {
  // The digits vary with i but the result does not: 3 gives "thrown 3.000000", and each run of
  // digits becomes one #, so "thrown #.#".
  std::string s = std::to_string(std::sqrt(static_cast<double>(i * i)));
  try {
    throw std::runtime_error("thrown " + s);
  } catch (const std::exception& e) {
    s = e.what();
  }
  return std::regex_replace(s, std::regex("[0-9]+"), "#");
}

}  // namespace

TEST(ProcessMemory, ReleasingLoadedCodeGivesItsPagesBackAndTheCodeRunsOn) {
  gChanged = 42;
  ASSERT_EQ(libraryWork(3), "thrown #.#");
  const double touchedMb = static_cast<double>(touchLoadedCode()) / (1024.0 * 1024.0);
  ASSERT_GT(touchedMb, 1.0) << "too little code loaded to tell";
  // Measured after the touching, so that the pages to be released already count as resident.
  const double before = platform::residentMegabytes();
  const double released = platform::releaseLoadedCode();
  const double after = platform::residentMegabytes();
  EXPECT_GE(released, touchedMb * 0.9);
  // A few pages come straight back: the code measuring it.
  EXPECT_LT(after, before - touchedMb * 0.5) << "before " << before << " MB, after " << after << " MB";

  EXPECT_EQ(libraryWork(12), "thrown #.#");
  EXPECT_EQ(gChanged, 42);
  EXPECT_STREQ(gGreeting, "resident");
}

TEST(ProcessMemory, ReleasingOneLibraryGoesOverItsCodeOnly) {
  EXPECT_EQ(platform::releaseLoadedCode("no-such-library.so"), 0.0);
  const double one = platform::releaseLoadedCode("libstdc++");
  EXPECT_GT(one, 0.5) << "the C++ runtime's code is over a megabyte";
  // The full release comes second; its figure must exceed that of the single library.
  EXPECT_LT(one, platform::releaseLoadedCode());
  EXPECT_EQ(libraryWork(5), "thrown #.#");
}

TEST(ProcessMemory, ReleasingWhileOtherThreadsRunTheirCodeIsSafe) {
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 2; ++t)
    workers.emplace_back([&, t] {
      // The workers throw, catch and match without pause, so releases land while that code is in
      // use.
      for (int i = 0; !stop; ++i)
        if (libraryWork(i + t) != "thrown #.#") ++wrong;
    });
  for (int round = 0; round < 20; ++round) platform::releaseLoadedCode();
  stop = true;
  // Joined before the count is read, so that no worker is still adding to it.
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(wrong, 0);
}

TEST(ProcessMemory, AGrownHeapTakesTheNextBlocksAndItsPagesAreMappedInAhead) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
  GTEST_SKIP() << "the heap is the sanitizer's own";
#else
  const platform::MemoryRange heap = platform::growMainHeap(8 << 20);
  ASSERT_GE(heap.bytes, size_t{8} << 20);
  // Taken after the heap has grown but before its pages are mapped in, so the difference shows the
  // prefault alone.
  const double before = platform::residentMegabytes();
  if (!platform::prefaultPages(heap)) GTEST_SKIP() << "this system cannot map pages in ahead";
  EXPECT_GT(platform::residentMegabytes() - before, 7.0) << "the 8 MB are resident";
  EXPECT_TRUE(platform::prefaultPages(heap)) << "a second time does nothing, and works";
  // Blocks under the mapping threshold come from there, and keep what is written in them.
  const auto* start = static_cast<const char*>(heap.start);
  std::vector<char*> blocks;
  int inside = 0;
  // 64 blocks of 64 KiB make 4 MiB, which fits in the 8 MiB grown. Each is filled with its own
  // index, so blocks that overlapped would show up below.
  for (int i = 0; i < 64; ++i) {
    char* b = static_cast<char*>(std::malloc(64 << 10));
    std::fill(b, b + (64 << 10), static_cast<char>(i));
    inside += b >= start && b + (64 << 10) <= start + heap.bytes;
    blocks.push_back(b);
  }
  // Not all 64 are required, since malloc may serve some from space that was free elsewhere.
  EXPECT_GT(inside, 48);
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(blocks[i][0], static_cast<char>(i));
    EXPECT_EQ(blocks[i][(64 << 10) - 1], static_cast<char>(i));
    std::free(blocks[i]);
  }
#endif
}
