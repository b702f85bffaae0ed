/*
 * Asks for several screenshot paths with one fixed time and creates each file before asking again,
 * checking that no name comes back twice.
 */
#include "platform/app/ScreenshotName.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

namespace {

TEST(ScreenshotName, QuickPressesInOneMillisecondNeverReuseAName) {
  const auto folder = std::filesystem::temp_directory_path() / ("empina-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'767'000'000'123));
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    const auto p = platform::nextScreenshotPath(folder, when);
    EXPECT_EQ(p.parent_path(), folder);
    EXPECT_EQ(p.extension(), ".png");
    EXPECT_NE(p.filename().string().find("-123"), std::string::npos) << p;
    EXPECT_TRUE(names.insert(p.filename().string()).second) << p;
    // Creating the file is what takes the name: folder and time are the same on every pass, so the
    // folder's contents are the only thing the test changes between calls.
    std::ofstream(p) << "x";
  }
  // A different millisecond is a different name again.
  EXPECT_FALSE(names.count(platform::nextScreenshotPath(folder, when + std::chrono::milliseconds(1)).filename().string()));
  std::filesystem::remove_all(folder);
}

}  // namespace
