#pragma once
#include <chrono>
#include <string_view>

namespace platform {

// The launch, phase by phase: each mark logs at debug level how long after the start of the
// program it came, how long since the previous mark, and the processor time used so far
// ("Start-up: window at 152.3 ms (+131.0; processor time 95.1 ms on this thread, 120.4 ms in all)").
// The time before main (dynamic linking) is not in it: benchmarks time that from the launcher.
class StartupTimeline {
 public:
  using Clock = std::chrono::steady_clock;

  void mark(std::string_view phase);
  // Milliseconds since the program started.
  static double sinceStart();
  // Processor time used so far, in milliseconds: by the calling thread, or by the whole process
  // (the time before main included).
  static double cpuMilliseconds(bool wholeProcess);

 private:
  double last_ = 0;
};

}  // namespace platform
