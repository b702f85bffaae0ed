#pragma once
#include <string>
#include <vector>

#include "platform/app/LaunchOptions.hpp"

namespace platform {

// Result of reading the command line: the options, or an error to print (exit code 2),
// or the help text (exit code 0).
struct CommandLine {
  LaunchOptions options;
  std::string error;
  bool helpRequested = false;

  static CommandLine parse(const std::vector<std::string>& args);
  static CommandLine parse(int argc, char** argv);
  static const char* usage();
};

}  // namespace platform
