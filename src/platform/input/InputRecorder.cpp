/*
 * Streams input events to a text file, one InputScript line each, between open and close, with
 * every call in between a no-op while no file is open.
 */
#include "platform/input/InputRecorder.hpp"

#include <cerrno>
#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/input/InputScript.hpp"

namespace platform {

InputRecorder::~InputRecorder() { close(); }

bool InputRecorder::open(const std::string& path, std::string& error) {
  // Ends a recording still in progress, so its handle is not lost.
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = fmt::format("{}: cannot write the input recording ({})", path, std::strerror(errno));
    return false;
  }
  path_ = path;
  failed_ = false;
  std::fputs("# input recorded by empina; replay with --input\n", file_);
  return true;
}

void InputRecorder::write(const InputEvent& e) {
  if (!file_) return;
  const std::string line = InputScript::formatLine(e);
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) {
    // Only the first failure since open is logged, not one per event.
    if (!failed_) log::error("{}: writing the input recording failed; later events are lost", path_);
    failed_ = true;
  }
}

void InputRecorder::flush() {
  if (file_) std::fflush(file_);
}

void InputRecorder::close() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace platform
