#pragma once
#include <string>
#include <vector>

#include "platform/app/LaunchOptions.hpp"

namespace platform {

// Result of reading the command line: the options, or an error to print (exit code 2),
// or the help text (exit code 0).
struct CommandLine {
  // Ranges of the numeric options.
  static constexpr double kMinFrameTime = 0.001, kMaxFrameTime = 1.0;  // --dt, seconds
  static constexpr double kMaxSeconds = 86400;                         // --seconds, --at: a day of game time
  static constexpr long kMaxFrames = 100'000'000;                      // --frames
  static constexpr long kMinSize = 64, kMaxSize = 8192;                // --width, --height, pixels

  LaunchOptions options;
  std::string error;
  bool helpRequested = false;

  static CommandLine parse(const std::vector<std::string>& args);
  static CommandLine parse(int argc, char** argv);
  static const char* usage();
};

}  // namespace platform
