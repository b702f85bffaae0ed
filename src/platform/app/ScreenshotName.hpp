#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace platform {

// Where the next player screenshot (F12) goes in `folder`: "empina-YYYYMMDD-HHMMSS-mmm.png" by
// the local time to the millisecond, with "-2", "-3", ... added while that name is taken, so
// quick presses never overwrite each other.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder,
                                         std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace platform
