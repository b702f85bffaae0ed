#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// `--frame-times FILE.csv`: one row per presented frame, written as the buffer swap returns, so
// a benchmark can time launch to first frame and frames swap to swap the way a player sees
// them. Columns: frame (1..), unix_seconds (wall clock at the swap, microseconds; compare it with
// the launcher's clock taken before exec), frame_ms (since the previous swap; the first row
// counts from the log's opening), work_ms (from the frame's start to its swap, without the pacing
// sleep; the next frame's simulation, which runs before this swap, is in it), scene (the scene
// active when the frame ended).
class FrameTimesLog {
 public:
  FrameTimesLog() = default;
  ~FrameTimesLog();
  FrameTimesLog(const FrameTimesLog&) = delete;
  FrameTimesLog& operator=(const FrameTimesLog&) = delete;

  // False with `error` set when the file cannot be written.
  bool open(const std::string& path, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  void frameStarted();
  // The oldest started frame not yet swapped is the one shown.
  void swapped(std::string_view scene = {});

 private:
  std::FILE* file_ = nullptr;
  long frame_ = 0;
  double lastSwap_ = 0;
  // Starts of the frames not yet shown: the one drawn and the one being simulated.
  double starts_[2] = {0, 0};
  int started_ = 0;
};

}  // namespace platform
