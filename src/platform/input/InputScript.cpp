/*
 * Turns text with one JSON object per line into a time-ordered list of input events, and turns
 * single events back into such lines. Loading reads the whole file and hands it to the parser,
 * which checks each line through small helpers that return false and leave a reason in `why`; the
 * first bad line stops the parse with its source and line number. A parsed script is then consumed
 * through takeDue, which moves a cursor forward and relies on the events being sorted by time.
 */
#include "platform/input/InputScript.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/JsonParse.hpp"
#include "platform/core/TextFile.hpp"
#include "platform/input/KeyNames.hpp"

namespace platform {

namespace {

using nlohmann::json;

// A frame that starts up to a tenth of a millisecond before t counts as at t: game time sums
// float frame times, so 50 frames of 0.02 s end a little short of 1 s.
constexpr double kTimeTolerance = 1e-4;
constexpr int kMaxLineDepth = 4;

// Dropping '\r' lets files with Windows line ends parse like any other. The result is a view into
// the caller's text, not a copy.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the reason.
std::string jsonReason(const std::exception& e) {
  std::string_view w = e.what();
  // "[json.exception.parse_error.101] parse error" becomes "parse error"; a message without the
  // bracketed prefix is kept whole.
  if (!w.empty() && w.front() == '[') {
    size_t close = w.find("] ");
    if (close != std::string_view::npos) w.remove_prefix(close + 2);
  }
  return std::string(w);
}

// A value as the message shows it: long texts are cut.
std::string shown(const json& v) {
  // The replace handler keeps dump from throwing on invalid UTF-8, since this text is itself part
  // of an error message. A 70-byte value is shown as its first 57 bytes plus "...", 60 in all.
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

// On failure `out` keeps its old value and `why` is filled.
bool readBool(const json& o, const char* field, bool& out, std::string& why) {
  auto it = o.find(field);
  if (it == o.end()) {
    why = fmt::format("missing \"{}\" (true or false)", field);
    return false;
  }
  if (!it->is_boolean()) {
    why = fmt::format("\"{}\" must be true or false, not {}", field, shown(*it));
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool readUnit(const json& o, const char* field, double& out, std::string& why) {
  auto it = o.find(field);
  if (it == o.end()) {
    why = fmt::format("missing \"{}\" (a number from 0 to 1)", field);
    return false;
  }
  // The type test must come first, because get<double>() throws on a string or an object. Both
  // ends, 0 and 1, are accepted.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 1) {
    why = fmt::format("\"{}\" must be a number from 0 to 1, not {}", field, shown(*it));
    return false;
  }
  out = it->get<double>();
  return true;
}

// A control character (a NUL included) inside a name would be cut or misread by the name
// lookups; the name is refused instead.
bool plainName(const json& v, const char* field, std::string& why) {
  // The value must already be known to be a string: get_ref throws for other types. Reading bytes
  // as unsigned keeps UTF-8 bytes from 0x80 up from comparing as negative, and so as below 0x20.
  const std::string& s = v.get_ref<const std::string&>();
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) {
      why = fmt::format("\"{}\" has a control character (code {}) in its name {}", field, int(c), shown(v));
      return false;
    }
  return true;
}

// Refuses misspelt or misplaced fields rather than ignoring them, such as "value" on a key line.
// Expects an object, since it.key() throws on other values.
bool onlyFields(const json& o, std::initializer_list<const char*> allowed, std::string& why) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
    if (!ok) {
      why = fmt::format("unknown field \"{}\"", it.key());
      return false;
    }
  }
  return true;
}

bool parsePhase(const json& o, InputEvent& e, std::string& why) {
  auto it = o.find("phase");
  static constexpr const char* kPhases = "\"down\", \"move\", \"up\" or \"cancel\"";
  if (it == o.end()) {
    why = fmt::format("missing \"phase\" ({})", kPhases);
    return false;
  }
  // A phase that is not a string becomes empty text, matches no branch and ends in the same error
  // as an unknown word.
  const std::string p = it->is_string() ? it->get<std::string>() : std::string();
  if (p == "down") e.phase = TouchPhase::Began;
  else if (p == "move") e.phase = TouchPhase::Moved;
  else if (p == "up") e.phase = TouchPhase::Ended;
  else if (p == "cancel") e.phase = TouchPhase::Canceled;
  else {
    why = fmt::format("\"phase\" must be {}, not {}", kPhases, shown(*it));
    return false;
  }
  return true;
}

// Every path that returns false must fill `why`, because parse looks at that text and not at the
// returned value.
bool parseObject(const json& o, InputEvent& e, std::string& why) {
  auto t = o.find("t");
  if (t == o.end()) {
    why = "missing \"t\" (seconds of game time)";
    return false;
  }
  if (!t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0) {
    why = fmt::format("\"t\" must be a number of seconds, 0 or more, not {}", shown(*t));
    return false;
  }
  e.t = t->get<double>();

  // Each contains() adds 0 or 1, so a line with both "key" and "finger" gives 2 and is refused.
  // The branches below depend on exactly one being present.
  const int kinds = int(o.contains("key")) + int(o.contains("finger")) + int(o.contains("gamepadButton")) +
                    int(o.contains("gamepadAxis"));
  if (kinds != 1) {
    why = kinds == 0 ? "needs one of \"key\", \"finger\", \"gamepadButton\" or \"gamepadAxis\""
                     : "has more than one of \"key\", \"finger\", \"gamepadButton\" and \"gamepadAxis\"";
    return false;
  }

  if (auto k = o.find("key"); k != o.end()) {
    e.kind = InputEvent::Kind::Key;
    if (!k->is_string()) {
      why = fmt::format("\"key\" must be a key name in quotes, not {}", shown(*k));
      return false;
    }
    if (!plainName(*k, "key", why)) return false;
    e.name = KeyNames::canonical(k->get<std::string>());
    if (e.name.empty()) {
      why = fmt::format("unknown key name {} (use SDL's names: \"Up\", \"Left Shift\", \"Return\", \"R\")",
                        shown(*k));
      return false;
    }
    // The && stops at the first problem, so a missing "down" is reported before an unknown field.
    return readBool(o, "down", e.down, why) && onlyFields(o, {"t", "key", "down"}, why);
  }

  if (auto b = o.find("gamepadButton"); b != o.end()) {
    e.kind = InputEvent::Kind::GamepadButton;
    if (b->is_string() && !plainName(*b, "gamepadButton", why)) return false;
    // A value that is not a string takes index -1 and shares the unknown-button error.
    const int index = b->is_string() ? KeyNames::gamepadButton(b->get<std::string>()) : -1;
    if (index < 0) {
      why = fmt::format("unknown gamepad button {} (SDL's names: \"a\", \"b\", \"start\", \"dpup\")", shown(*b));
      return false;
    }
    // Going from index back to name stores one spelling, whichever accepted form the script used.
    e.name = KeyNames::gamepadButtonName(index);
    return readBool(o, "down", e.down, why) && onlyFields(o, {"t", "gamepadButton", "down"}, why);
  }

  if (auto a = o.find("gamepadAxis"); a != o.end()) {
    e.kind = InputEvent::Kind::GamepadAxis;
    if (a->is_string() && !plainName(*a, "gamepadAxis", why)) return false;
    const int index = a->is_string() ? KeyNames::gamepadAxis(a->get<std::string>()) : -1;
    if (index < 0) {
      why = fmt::format("unknown gamepad axis {} (SDL's names: \"leftx\", \"lefty\", \"righttrigger\")", shown(*a));
      return false;
    }
    e.name = KeyNames::gamepadAxisName(index);
    auto v = o.find("value");
    if (v == o.end() || !v->is_number() || !std::isfinite(v->get<double>()) || std::fabs(v->get<double>()) > 1) {
      why = v == o.end() ? std::string("missing \"value\" (a number from -1 to 1)")
                         : fmt::format("\"value\" must be a number from -1 to 1, not {}", shown(*v));
      return false;
    }
    e.value = v->get<float>();
    return onlyFields(o, {"t", "gamepadAxis", "value"}, why);
  }

  // No end() check is needed: exactly one kind is present and the other three have returned by
  // now.
  auto f = o.find("finger");
  e.kind = InputEvent::Kind::Finger;
  // An unsigned JSON number above the signed range would wrap (18446744073709551615 to -1).
  const bool inRange = f->is_number_unsigned()  ? f->get<unsigned long long>() <= 1000
                       : f->is_number_integer() ? f->get<long long>() >= -1 && f->get<long long>() <= 1000
                                                : false;
  // Numbers written as floats are refused too, so 2 passes but 2.0 does not.
  if (!inRange) {
    why = fmt::format("\"finger\" must be a whole number from -1 (the mouse) to 1000, not {}", shown(*f));
    return false;
  }
  e.finger = static_cast<int>(f->get<long long>());
  if (!parsePhase(o, e, why)) return false;
  const bool needsPosition = e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved;
  // For "up" and "cancel" the position is all or nothing: {"phase": "up", "x": 0.5} fails for its
  // missing "y", while leaving out both is fine.
  e.hasPosition = needsPosition || o.contains("x") || o.contains("y");
  if (e.hasPosition && !(readUnit(o, "x", e.x, why) && readUnit(o, "y", e.y, why))) return false;
  return onlyFields(o, {"t", "finger", "phase", "x", "y"}, why);
}

}  // namespace

// Events are collected in a local script and moved to `out` only at the end, so a failed parse
// leaves `out` as it was.
bool InputScript::parse(std::string_view text, std::string_view source, InputScript& out, std::string& error) {
  InputScript script;
  int lineNo = 0;
  size_t pos = 0;
  // With <= the text "a\n" (size 2) gets a second, empty pass at pos 2, which is skipped; pos then
  // becomes 3 and the loop ends. Setting pos past the end is also what stops the loop after a last
  // line without '\n'.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Counted before blank and '#' lines are skipped, so the number in an error matches the file.
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;

    std::string why;
    InputEvent e;
    try {
      json o;
      std::string field, reason;
      // Event lines are flat objects; deeper nesting is refused before it costs anything.
      if (!parseJson(line, o, kMaxLineDepth, field, reason))
        why = field.empty() ? reason : fmt::format("{} (at \"{}\")", reason, field);
      else if (!o.is_object())
        why = "expected a JSON object such as {\"t\": 0.0, \"key\": \"Up\", \"down\": true}";
      else
        parseObject(o, e, why);
    } catch (const json::exception& ex) {
      why = "not valid JSON: " + jsonReason(ex);
    }
    if (!why.empty()) {
      error = fmt::format("{}:{}: {}", source, lineNo, why);
      return false;
    }
    script.events_.push_back(std::move(e));
  }
  // Lines may be written in any time order. The sort has to be stable so that events with equal t,
  // such as a key's down and up, keep their order in the file.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.t < b.t; });
  out = std::move(script);
  return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
  std::string text, why;
  // `why` completes the sentence begun here, and the size limit is enforced by the read, before
  // any parsing.
  if (!readTextFile(path, kMaxFileBytes, text, why)) {
    error = fmt::format("{}: the input script {}", path, why);
    return false;
  }
  return parse(text, path, out, error);
}

std::string InputScript::formatLine(const InputEvent& e) {
  // ordered_json writes fields in the order they are set, so each line starts with "t". The field
  // names and phase words must stay in step with what parseObject and parsePhase accept.
  nlohmann::ordered_json o;
  o["t"] = e.t;
  switch (e.kind) {
    case InputEvent::Kind::Key:
      o["key"] = e.name;
      o["down"] = e.down;
      break;
    case InputEvent::Kind::GamepadButton:
      o["gamepadButton"] = e.name;
      o["down"] = e.down;
      break;
    case InputEvent::Kind::GamepadAxis:
      o["gamepadAxis"] = e.name;
      o["value"] = e.value;
      break;
    case InputEvent::Kind::Finger: {
      o["finger"] = e.finger;
      const char* phase = e.phase == TouchPhase::Began   ? "down"
                          : e.phase == TouchPhase::Moved ? "move"
                          : e.phase == TouchPhase::Ended ? "up"
                                                         : "cancel";
      o["phase"] = phase;
      // Without a position both fields are left out, which the parser accepts only for "up" and
      // "cancel".
      if (e.hasPosition) {
        o["x"] = e.x;
        o["y"] = e.y;
      }
      break;
    }
  }
  // Names come from SDL; a stray byte that is not UTF-8 is replaced rather than thrown on.
  return o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Appends to `out` without clearing it, and hands out each event once because next_ only moves
// forward. It stops at the first event not yet due, which is enough in a sorted list. With now =
// 0.99995 an event at t = 1 is taken, since 1 <= 1.00005.
void InputScript::takeDue(double now, std::vector<InputEvent>& out) {
  while (next_ < events_.size() && events_[next_].t <= now + kTimeTolerance) out.push_back(events_[next_++]);
}

}  // namespace platform
