#include "platform/app/StartupTimeline.hpp"

#include <ctime>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
// Set while the program's static objects are made, just before main.
const StartupTimeline::Clock::time_point kProgramStart = StartupTimeline::Clock::now();
}  // namespace

double StartupTimeline::sinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count();
}

double StartupTimeline::cpuMilliseconds(bool wholeProcess) {
  timespec t{};
  clock_gettime(wholeProcess ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void StartupTimeline::mark(std::string_view phase) {
  const double now = sinceStart();
  // The processor times read the same on a busy machine, where the clock's do not.
  log::debug("Start-up: {} at {:.1f} ms (+{:.1f}; processor time {:.1f} ms on this thread, {:.1f} ms in all)", phase,
             now, now - last_, cpuMilliseconds(false), cpuMilliseconds(true));
  last_ = now;
}

}  // namespace platform
