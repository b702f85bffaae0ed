#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

// Parses a JSON document from a file without letting the file choose how much stack or
// memory the parse takes: nesting deeper than `maxDepth` stops the parse. Every fault comes
// back as a value, never as an exception: `field` is the dotted path ("engine.torque",
// "boxes.1.size") where the parse stopped (empty at the top level) and `reason` says what is
// wrong ("a number too large for a double: 1e309", "not valid JSON at byte 12: ...").
inline bool parseJson(std::string_view text, nlohmann::json& out, int maxDepth, std::string& field,
                      std::string& reason) {
  using json = nlohmann::json;
  struct Sax {
    struct Frame {
      bool array = false;
      size_t next = 0;     // arrays: index of the next element
      std::string key;     // objects: the key being read
    };
    json& root;
    int maxDepth;
    std::vector<Frame> frames;
    std::vector<json*> open;  // the open containers, innermost last
    std::string failField, failReason;

    std::string path(bool atNext) const {
      std::string p;
      for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const bool last = i + 1 == frames.size();
        // An element is counted once placed: the one being read is next - 1, a failed one next.
        const std::string token = f.array ? std::to_string(last && atNext ? f.next : f.next - 1) : f.key;
        p += (p.empty() ? "" : ".") + token;
      }
      return p;
    }
    // Where a new value goes; advances the array index.
    json* place(json&& v) {
      if (open.empty()) {
        root = std::move(v);
        return &root;
      }
      json& parent = *open.back();
      Frame& f = frames.back();
      if (f.array) {
        ++f.next;
        parent.push_back(std::move(v));
        return &parent.back();
      }
      json& slot = parent[f.key];
      slot = std::move(v);
      return &slot;
    }
    bool value(json&& v) {
      place(std::move(v));
      return true;
    }
    bool null() { return value(json(nullptr)); }
    bool boolean(bool b) { return value(json(b)); }
    bool number_integer(json::number_integer_t n) { return value(json(n)); }
    bool number_unsigned(json::number_unsigned_t n) { return value(json(n)); }
    bool number_float(json::number_float_t d, const std::string&) { return value(json(d)); }
    bool string(std::string& s) { return value(json(std::move(s))); }
    bool binary(json::binary_t& b) { return value(json(std::move(b))); }
    bool begin(json&& container, bool array) {
      if (static_cast<int>(frames.size()) >= maxDepth) {
        failField = path(true);
        failReason = fmt::format("lists or objects nested deeper than {} levels", maxDepth);
        return false;
      }
      open.push_back(place(std::move(container)));
      frames.push_back({array, 0, {}});
      return true;
    }
    bool start_object(std::size_t) { return begin(json::object(), false); }
    bool start_array(std::size_t) { return begin(json::array(), true); }
    bool key(std::string& k) {
      frames.back().key = k;
      return true;
    }
    bool end() {
      frames.pop_back();
      open.pop_back();
      return true;
    }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
      failField = path(true);
      if (e.id == 406) {  // the parser's own "number overflow"
        failReason = "a number too large for a double: " + token;
        return false;
      }
      std::string_view w = e.what();
      // nlohmann's messages start with "[json.exception.parse_error.101] parse error at ...".
      if (auto close = w.find("] "); !w.empty() && w.front() == '[' && close != std::string_view::npos)
        w.remove_prefix(close + 2);
      failReason = fmt::format("not valid JSON at byte {}: {}", position, w);
      return false;
    }
  };
  json result;
  Sax sax{result, maxDepth, {}, {}, {}, {}};
  bool ok = false;
  try {
    ok = json::sax_parse(text, &sax);
  } catch (const std::exception& e) {
    // sax_parse reports through parse_error; anything else (out of memory) ends here.
    sax.failReason = std::string("cannot be read: ") + e.what();
    ok = false;
  }
  if (!ok) {
    field = sax.failField;
    reason = sax.failReason.empty() ? std::string("not valid JSON") : sax.failReason;
    return false;
  }
  out = std::move(result);
  return true;
}

}  // namespace platform
