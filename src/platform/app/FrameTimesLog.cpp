/*
 * Keeps the start times of up to two frames, oldest first, so that each swap is matched with the
 * frame it shows even when the next one has already started.
 */
#include "platform/app/FrameTimesLog.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {

namespace {
double wallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

FrameTimesLog::~FrameTimesLog() {
  if (file_) std::fclose(file_);
}

bool FrameTimesLog::open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write the frame times to '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::fputs("frame,unix_seconds,frame_ms,work_ms,scene\n", file_);
  lastSwap_ = starts_[0] = wallSeconds();
  started_ = 0;
  return true;
}

void FrameTimesLog::frameStarted() {
  if (!file_) return;
  // Both slots are full, so the older start is dropped to keep the write below inside the array.
  if (started_ == 2) {  // a frame that was never shown
    starts_[0] = starts_[1];
    started_ = 1;
  }
  starts_[started_++] = wallSeconds();
}

void FrameTimesLog::swapped(std::string_view scene) {
  if (!file_) return;
  const double now = wallSeconds();
  const double start = starts_[0];
  // With starts at 10.000 and 10.010, a swap at 10.016 logs 16 ms of work and leaves 10.010 for
  // the next swap.
  if (started_ > 0) {
    starts_[0] = starts_[1];
    --started_;
  }
  std::fprintf(file_, "%ld,%.6f,%.3f,%.3f,%.*s\n", ++frame_, now, (now - lastSwap_) * 1e3, (now - start) * 1e3,
               static_cast<int>(scene.size()), scene.data());
  lastSwap_ = now;
}

}  // namespace platform
