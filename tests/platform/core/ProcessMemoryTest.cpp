#include "platform/core/ProcessMemory.hpp"

#include <gtest/gtest.h>
#include <link.h>

#include <atomic>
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
        if (std::string(info->dlpi_name ? info->dlpi_name : "").find("linux-vdso") != std::string::npos) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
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

TEST(ProcessMemory, ReleasingWhileOtherThreadsRunTheirCodeIsSafe) {
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 2; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; !stop; ++i)
        if (libraryWork(i + t) != "thrown #.#") ++wrong;
    });
  for (int round = 0; round < 20; ++round) platform::releaseLoadedCode();
  stop = true;
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(wrong, 0);
}
