#pragma once
#include <cstdio>
#include <string>

#include "platform/input/InputEvent.hpp"

namespace platform {

// Writes applied input events as InputScript lines, so that replaying the file reproduces them.
class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Creates (or truncates) the file; false with `error` set when it cannot be written.
  bool open(const std::string& path, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  void write(const InputEvent& e);
  void flush();
  void close();
  const std::string& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
};

}  // namespace platform
