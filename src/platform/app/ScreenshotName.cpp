/*
 * Builds a file name from a local time and picks the first variant not yet taken; it creates
 * nothing, so the name stays free until the caller writes the file.
 */
#include "platform/app/ScreenshotName.hpp"

#include <cstdio>
#include <ctime>
#include <system_error>

namespace platform {

std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder, std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&t, &local);
  char stem[64];
  std::strftime(stem, sizeof stem, "empina-%Y%m%d-%H%M%S", &local);
  char base[80];
  std::snprintf(base, sizeof base, "%s-%03d", stem, static_cast<int>(ms));
  std::error_code ec;
  std::filesystem::path path = folder / (std::string(base) + ".png");
  // With ec, a failed lookup counts as "not there" and ends the search instead of throwing.
  for (int n = 2; std::filesystem::exists(path, ec); ++n) path = folder / (std::string(base) + "-" + std::to_string(n) + ".png");
  return path;
}

}  // namespace platform
