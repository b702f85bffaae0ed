#pragma once
#include <chrono>
#include <string_view>

namespace platform {

// The launch, phase by phase: each mark logs at debug level how long after the start of the
// program it came and how long since the previous mark ("Start-up: window at 152.3 ms (+131.0)").
// The time before main (dynamic linking) is not in it: benchmarks time that from the launcher.
class StartupTimeline {
 public:
  using Clock = std::chrono::steady_clock;

  void mark(std::string_view phase);
  // Milliseconds since the program started.
  static double sinceStart();

 private:
  double last_ = 0;
};

}  // namespace platform
