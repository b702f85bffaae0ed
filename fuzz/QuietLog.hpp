#pragma once
#include "platform/core/Log.hpp"

namespace fuzz {

// Held for one input of a target whose parser logs: nothing is printed, and the lines the log
// keeps in memory for tests are dropped when the input is done. Kept, they would pile up from
// input to input, and libFuzzer, seeing more allocations than frees with no leak behind them,
// stops looking for leaks for the rest of the run.
struct QuietLog {
  QuietLog() {
    static const bool off = (platform::log::setLevel(platform::log::Level::Off), true);
    (void)off;
  }
  ~QuietLog() { platform::log::memory().clear(); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace fuzz
