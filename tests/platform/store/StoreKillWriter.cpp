// Writes `count` keys to the store in `dir` (numbered from `first`, 0 by default), and after each
// write returns prints its number on stdout (unbuffered), so a parent that kills this process
// knows which writes were acknowledged. Each number writes an int, a float and a string key.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s DIR COUNT [FIRST]\n", argv[0]);
    return 2;
  }
  platform::log::setLevel(platform::log::Level::Warn);
  auto store = platform::Store::openInDir(argv[1]);
  // A store in memory would acknowledge writes that cannot outlive the process.
  if (!store->persistent()) return 3;
  const int count = std::atoi(argv[2]);
  const int first = argc == 4 ? std::atoi(argv[3]) : 0;
  for (int i = first; i < first + count; ++i) {
    if (!store->setInt("key" + std::to_string(i), i)) return 1;
    if (!store->setFloat("float" + std::to_string(i), static_cast<float>(i) + 0.25f)) return 1;
    if (!store->setString("text" + std::to_string(i), std::string(static_cast<size_t>(i % 700), 'x'))) return 1;
    if (!store->setString("last", std::to_string(i))) return 1;
    std::string line = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
  return 0;
}
