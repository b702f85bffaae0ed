#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.hpp"

namespace platform {

// Timed input events, one JSON object per line (empty lines and lines starting with # are
// skipped):
//   {"t": 0.0, "key": "Up", "down": true}
//   {"t": 1.0, "finger": 1, "phase": "down", "x": 0.9, "y": 0.8}     phase: down, move, up, cancel
//   {"t": 2.0, "gamepadButton": "a", "down": true}
//   {"t": 2.5, "gamepadAxis": "leftx", "value": -0.5}
// t is seconds of game time (0 or more); key names are SDL's, in any letter case; x and y run
// 0..1 across the window from its top-left corner; finger -1 is the mouse's left button.
// Input applies each event at the start of the first frame whose game time is at or after t.
class InputScript {
 public:
  // Longest script load() reads; a longer one (or a folder, a device) is refused.
  static constexpr size_t kMaxFileBytes = size_t(64) << 20;

  // On failure returns false and sets `error` to "<source>:<line>: <what is wrong>".
  static bool parse(std::string_view text, std::string_view source, InputScript& out, std::string& error);
  static bool load(const std::string& path, InputScript& out, std::string& error);
  // The event as one line of the format (without the newline).
  static std::string formatLine(const InputEvent& e);

  const std::vector<InputEvent>& events() const { return events_; }
  // Appends the events due at game time `now` to `out`, in time order (file order for equal t).
  void takeDue(double now, std::vector<InputEvent>& out);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace platform
