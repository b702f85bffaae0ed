/*
 * Feeds stored input files to the fuzz targets as ordinary tests, so known inputs are run again
 * without a fuzzer. Each test names a target; its function is looked up and called with the bytes
 * of every regular, non-hidden file in that target's corpus and regression folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzTarget.hpp"

namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& p) {
  // Binary mode keeps the bytes as stored, with no line-ending translation. A file that can't be
  // opened reads as empty.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `target` on every file of its seed corpus and of its regression cases.
void replay(const std::string& target) {
  auto it = fuzz::targets().find(target);
  // Ends the replay here, before the missing entry could be called.
  ASSERT_NE(it, fuzz::targets().end()) << "no fuzz target " << target;
  int files = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(EMPINA_FUZZ_DIR) / kind / target;
    // A target may lack one of the two folders, for instance when it has no regressions yet.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      // Hidden files and subfolders are not inputs, so they are neither run nor counted.
      if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
      ++files;
      const std::string bytes = readAll(entry.path());
      try {
        it->second(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      } catch (const std::exception& e) {
        // Names the file and carries on, so one run lists each input that throws.
        ADD_FAILURE() << entry.path() << ": " << e.what();
      }
    }
  }
  // Keeps a target with empty or missing folders from passing without having run anything.
  EXPECT_GT(files, 0) << "no seed inputs for " << target;
}
}  // namespace

// Every folder of kept inputs belongs to a target (a misspelt folder would never be replayed).
TEST(FuzzReplay, EveryInputFolderHasItsTarget) {
  for (const char* kind : {"corpus", "regressions"}) {
    // Both parent folders must exist, as the iterator throws on a missing one.
    for (const auto& entry : fs::directory_iterator(fs::path(EMPINA_FUZZ_DIR) / kind)) {
      if (entry.is_directory()) {
        EXPECT_TRUE(fuzz::targets().count(entry.path().filename().string())) << entry.path();
      }
    }
  }
}

// One test per target, so a failure shows its name and a single target can be filtered. A new
// target needs its own line here to be replayed.
TEST(FuzzReplay, InputScript) { replay("input_script"); }
TEST(FuzzReplay, BikeTuning) { replay("bike_tuning"); }
TEST(FuzzReplay, CommandLine) { replay("command_line"); }
TEST(FuzzReplay, Store) { replay("store"); }
TEST(FuzzReplay, CharacterFiles) { replay("character_files"); }
TEST(FuzzReplay, PromoLinks) { replay("promo_links"); }
TEST(FuzzReplay, Picture) { replay("picture"); }
TEST(FuzzReplay, Colour) { replay("colour"); }
TEST(FuzzReplay, MoCatalogue) { replay("mo_catalogue"); }
TEST(FuzzReplay, Content) { replay("content"); }
TEST(FuzzReplay, GhostLap) { replay("ghost_lap"); }
