// The frame-times log: one row per shown frame, each frame's work counted from its own start
// even when it is shown after the next frame has started (the loop swaps a frame late).
#include "platform/app/FrameTimesLog.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::FrameTimesLog;

namespace fs = std::filesystem;

struct Row {
  long frame = 0;
  double frameMs = 0, workMs = 0;
  std::string scene;
};

std::vector<Row> readRows(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // the header
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string cell[5];
    for (std::string& c : cell) std::getline(ss, c, ',');
    rows.push_back({std::stol(cell[0]), std::stod(cell[2]), std::stod(cell[3]), cell[4]});
  }
  return rows;
}

fs::path scratch(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("empina-frametimes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(FrameTimesLog, AFrameShownLateCountsItsWorkFromItsOwnStart) {
  const fs::path file = scratch("late.csv");
  {
    FrameTimesLog log;
    std::string error;
    ASSERT_TRUE(log.open(file.string(), error)) << error;
    log.frameStarted();  // frame 1, shown at once
    log.swapped("A");
    log.frameStarted();  // frame 2 ...
    sleepMs(40);
    log.frameStarted();  // ... is shown once frame 3 has started
    log.swapped("A");
    log.swapped("B");  // frame 3
  }
  std::vector<Row> rows = readRows(file);
  fs::remove_all(file.parent_path());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].frame, 1);
  EXPECT_EQ(rows[2].frame, 3);
  EXPECT_EQ(rows[2].scene, "B");
  EXPECT_GE(rows[1].workMs, 40.0) << "frame 2 started before the wait";
  EXPECT_LT(rows[2].workMs, rows[1].workMs) << "frame 3 started after it";
}

TEST(FrameTimesLog, AFrameNeverShownIsDropped) {
  const fs::path file = scratch("dropped.csv");
  {
    FrameTimesLog log;
    std::string error;
    ASSERT_TRUE(log.open(file.string(), error)) << error;
    log.frameStarted();
    sleepMs(40);
    for (int i = 0; i < 3; ++i) log.frameStarted();  // a frame left unshown, as a headless run does
    log.swapped();
  }
  std::vector<Row> rows = readRows(file);
  fs::remove_all(file.parent_path());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_LT(rows[0].workMs, 40.0) << "the oldest starts were dropped";
}

#ifdef EMPINA_EXE
// Every frame the game draws in a window reaches the screen, the last one included.
TEST(FrameTimesLog, AWindowedRunShowsEveryFrameItDraws) {
  const fs::path file = scratch("run.csv");
  const std::string cmd = std::string("env -u DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + EMPINA_EXE +
                          "' --scene PistaTeste --width 320 --height 180 --frames 7 --uncapped --frame-times '" +
                          file.string() + "' --data-dir '" + (file.parent_path() / "data").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<Row> rows = readRows(file);
  fs::remove_all(file.parent_path());
  ASSERT_EQ(rows.size(), 7u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].frame, static_cast<long>(i + 1));
    EXPECT_EQ(rows[i].scene, "PistaTeste");
  }
}
#endif

}  // namespace
