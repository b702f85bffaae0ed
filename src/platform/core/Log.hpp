#pragma once
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Trace, Debug, Info, Warn, Error, Off };

struct Line {
  Level level;
  std::string text;
};

// Every line the game logs, kept in memory so tests can read them (capped; oldest dropped).
class MemorySink {
 public:
  // Lines kept at most; 0 keeps none. The game itself reads nothing back and keeps none: at
  // every level, 20,000 lines grew its heap by 3-5 MB over a long session.
  void setCapacity(size_t lines);
  void push(Level level, std::string text);
  std::vector<Line> lines() const;
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  size_t capacity_ = 20000;
};

MemorySink& memory();
void setLevel(Level level);
// Parses "trace", "debug", "info", "warn", "error" or "off"; false when unknown.
bool parseLevel(std::string_view name, Level& out);
void write(Level level, std::string_view text);

template <typename... Args>
void trace(fmt::format_string<Args...> f, Args&&... args) { write(Level::Trace, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) { write(Level::Debug, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) { write(Level::Info, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) { write(Level::Warn, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) { write(Level::Error, fmt::format(f, std::forward<Args>(args)...)); }

// A developer line of the game with its fixed text, written as it stands.
inline void game(std::string_view text) { write(Level::Info, text); }

}  // namespace platform::log
