// Writes `count` keys to the store in `dir`, and after each write returns prints its number on
// stdout (unbuffered), so a parent that kills this process knows which writes were acknowledged.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIR COUNT\n", argv[0]);
    return 2;
  }
  platform::log::setLevel(platform::log::Level::Warn);
  auto store = platform::Store::openInDir(argv[1]);
  const int count = std::atoi(argv[2]);
  for (int i = 0; i < count; ++i) {
    if (!store->setInt("key" + std::to_string(i), i)) return 1;
    if (!store->setString("last", std::to_string(i))) return 1;
    std::string line = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
  return 0;
}
