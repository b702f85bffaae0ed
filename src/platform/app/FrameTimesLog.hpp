#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// `--frame-times FILE.csv`: one row per presented frame, written as the buffer swap returns, so
// a benchmark can time launch to first frame and frames swap to swap the way a player sees
// them. Columns: frame (1..), unix_seconds (wall clock at the swap, microseconds; compare it with
// the launcher's clock taken before exec), frame_ms (since the previous swap; the first row
// counts from the log's opening), work_ms (the frame's own work, without the pacing sleep),
// scene (the scene active when the frame ended).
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
  void swapped(std::string_view scene = {});

 private:
  std::FILE* file_ = nullptr;
  long frame_ = 0;
  double lastSwap_ = 0;
  double frameStart_ = 0;
};

}  // namespace platform
