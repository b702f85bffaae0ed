#include "platform/app/StartupTimeline.hpp"

#include "platform/core/Log.hpp"

namespace platform {

namespace {
// Set while the program's static objects are made, just before main.
const StartupTimeline::Clock::time_point kProgramStart = StartupTimeline::Clock::now();
}  // namespace

double StartupTimeline::sinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count();
}

void StartupTimeline::mark(std::string_view phase) {
  const double now = sinceStart();
  log::debug("Start-up: {} at {:.1f} ms (+{:.1f})", phase, now, now - last_);
  last_ = now;
}

}  // namespace platform
