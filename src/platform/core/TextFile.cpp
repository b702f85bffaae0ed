/*
 * Reads a file through one descriptor: open, check type and size with fstat, then read to the end.
 * Checking the open descriptor rather than the path means the file examined is the file read. The
 * size from fstat is only a first guess, and the loop enforces the limit again on the bytes that
 * arrive.
 */
#include "platform/core/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace platform {

namespace {
std::string sizeText(size_t bytes) {
  // Uses a unit only when it divides evenly: 1572864 gives "1536 KB", 1536 gives "1536 bytes".
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return fmt::format("{} MB", bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

// `text` is left empty on each failure; `error` is not touched on success.
bool readTextFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
  text.clear();
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever; the file type is
  // checked before anything is read.
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (f.fd < 0) {
    error = fmt::format("cannot be opened ({})", std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    error = fmt::format("cannot be read ({})", std::strerror(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "is a folder, not a file";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file (a device, pipe or socket)";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = fmt::format("is larger than the {} limit ({} bytes)", sizeText(maxBytes), st.st_size);
    return false;
  }
  const int flags = ::fcntl(f.fd, F_GETFL);
  if (flags >= 0) ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK);
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // A file that grows while it is read is cut at the limit rather than read without end.
  for (;;) {
    if (got == text.size()) {
      if (text.size() > maxBytes) break;
      // The buffer may reach one byte past the limit: filling that byte proves the file is too
      // large, while a file of exactly maxBytes still passes. Growing also covers files that
      // report size 0 but have content.
      text.resize(std::min(maxBytes + 1, text.size() + 65536));
    }
    const ssize_t n = ::read(f.fd, text.data() + got, text.size() - got);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (errno == EINTR) continue;
      error = fmt::format("cannot be read ({})", std::strerror(errno));
      text.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  if (got > maxBytes) {
    error = fmt::format("is larger than the {} limit", sizeText(maxBytes));
    text.clear();
    return false;
  }
  return true;
}

}  // namespace platform
