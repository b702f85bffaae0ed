// Input scripts (--input): any text either parses into events that respect the format's ranges
// and survive being written back and read again, or is refused with a message naming the line.
#include <cmath>
#include <string>
#include <string_view>

#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "platform/input/InputScript.hpp"

using platform::InputEvent;
using platform::InputScript;

namespace {
// Bytes are read as unsigned so that UTF-8 bytes from 0x80 up pass; read as a signed char they
// would be negative and count as control bytes.
bool plain(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

void checkEvent(const InputEvent& e) {
  FUZZ_EXPECT(std::isfinite(e.t) && e.t >= 0, "event time");
  switch (e.kind) {
    case InputEvent::Kind::Key:
    case InputEvent::Kind::GamepadButton: FUZZ_EXPECT(plain(e.name), "name " + e.name); break;
    case InputEvent::Kind::GamepadAxis:
      FUZZ_EXPECT(plain(e.name), "axis name " + e.name);
      FUZZ_EXPECT(std::isfinite(e.value) && std::fabs(e.value) <= 1, "axis value");
      break;
    case InputEvent::Kind::Finger:
      FUZZ_EXPECT(e.finger >= -1 && e.finger <= 1000, "finger id " + std::to_string(e.finger));
      // A NaN coordinate fails here as well, since every comparison with NaN is false.
      if (e.hasPosition) FUZZ_EXPECT(e.x >= 0 && e.x <= 1 && e.y >= 0 && e.y <= 1, "finger position");
      break;
  }
}

// Times, axis values and positions are compared exactly, without a tolerance, so formatLine has to
// write enough digits for parse to recover the same number. Only the fields that the event's kind
// uses are compared.
bool same(const InputEvent& a, const InputEvent& b) {
  if (a.kind != b.kind || a.t != b.t) return false;
  switch (a.kind) {
    case InputEvent::Kind::Key:
    case InputEvent::Kind::GamepadButton: return a.name == b.name && a.down == b.down;
    case InputEvent::Kind::GamepadAxis: return a.name == b.name && a.value == b.value;
    case InputEvent::Kind::Finger:
      // Coordinates count only when the events carry a position; without one, x and y may differ
      // and the events still match.
      return a.finger == b.finger && a.phase == b.phase && a.hasPosition == b.hasPosition &&
             (!a.hasPosition || (a.x == b.x && a.y == b.y));
  }
  return false;
}
}  // namespace

EMPINA_FUZZ_TARGET(input_script) {
  const fuzz::QuietLog quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!InputScript::parse(text, "fuzz.jsonl", script, error)) {
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    FUZZ_EXPECT(error.rfind("fuzz.jsonl:", 0) == 0, "a refusal names the file and line: " + error);
    return 0;
  }
  const auto& events = script.events();
  std::string written;
  for (size_t i = 0; i < events.size(); ++i) {
    checkEvent(events[i]);
    // Equal times are allowed, so several events may share one instant.
    if (i > 0) FUZZ_EXPECT(events[i - 1].t <= events[i].t, "events in time order");
    written += InputScript::formatLine(events[i]) + "\n";
  }
  // A recording of these events must replay as the same events.
  InputScript again;
  FUZZ_EXPECT(InputScript::parse(written, "again.jsonl", again, error), "a written script reads back: " + error);
  // This has to come before the loop below, which indexes the events read back by the positions of
  // the first list.
  FUZZ_EXPECT(again.events().size() == events.size(), "as many events read back");
  for (size_t i = 0; i < events.size(); ++i)
    FUZZ_EXPECT(same(events[i], again.events()[i]), "event read back the same: " + InputScript::formatLine(events[i]));
  return 0;
}
