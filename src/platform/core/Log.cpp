/*
 * Sends each line two ways: into a mutex-guarded list in memory and to a coloured stderr logger.
 * setLevel filters only stderr; the list is offered lines of every level. Both are created on
 * first use.
 */
#include "platform/core/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform::log {

namespace {

spdlog::level::level_enum toSpd(Level l) {
  switch (l) {
    case Level::Trace: return spdlog::level::trace;
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

spdlog::logger& logger() {
  static std::shared_ptr<spdlog::logger> l = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto lg = std::make_shared<spdlog::logger>("empina", sink);
    lg->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    lg->set_level(spdlog::level::info);
    return lg;
  }();
  return *l;
}
}  // namespace

void MemorySink::setCapacity(size_t lines) {
  std::lock_guard lock(mutex_);
  capacity_ = lines;
  if (lines_.size() > capacity_) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(capacity_));
  // Erasing keeps the vector's allocation; swapping with an empty one gives the memory back.
  if (capacity_ == 0) std::vector<Line>().swap(lines_);
}

void MemorySink::push(Level level, std::string text) {
  std::lock_guard lock(mutex_);
  if (capacity_ == 0) return;
  // When full, the oldest half goes at once, so the shifting cost is not paid on every push: at
  // 20000 lines, 10000 are dropped and the next 10000 pushes just append. The minimum of 1 matters
  // at capacity 1, where half would be 0.
  if (lines_.size() >= capacity_)
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(1, capacity_ / 2)));
  lines_.push_back({level, std::move(text)});
}

std::vector<Line> MemorySink::lines() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so callers can walk it while other threads log.
  return lines_;
}

// Takes no lock itself, because count does and the mutex is not recursive.
bool MemorySink::contains(std::string_view text) const { return count(text) > 0; }

// Counts matching lines, not occurrences; an empty text matches every line.
int MemorySink::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

void MemorySink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

MemorySink& memory() {
  static MemorySink sink;
  return sink;
}

void setLevel(Level level) { logger().set_level(toSpd(level)); }

// The match is exact and case-sensitive, and out is left untouched for an unknown name.
bool parseLevel(std::string_view name, Level& out) {
  static const std::pair<std::string_view, Level> names[] = {{"trace", Level::Trace}, {"debug", Level::Debug},
                                                             {"info", Level::Info},   {"warn", Level::Warn},
                                                             {"error", Level::Error}, {"off", Level::Off}};
  for (auto& [n, l] : names)
    if (n == name) {
      out = l;
      return true;
    }
  return false;
}

void write(Level level, std::string_view text) {
  memory().push(level, std::string(text));
  // Passed as an argument, so braces in the text are not read as format fields.
  logger().log(toSpd(level), "{}", text);
}

}  // namespace platform::log
