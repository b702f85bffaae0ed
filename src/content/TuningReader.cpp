/*
 * Reads a chain of JSON files linked by "extends", merges them into one document and serves typed
 * values from it, keeping faults as text. load() gathers the layers most specific first; they stay
 * stored after merging so that a fault can name the file its value came from. The typed reads go
 * through get(), which notes each asked field in read_. reportUnknownFields() compares the merged
 * document with those notes, so it belongs after the last read. has() leaves no note.
 */
#include "content/TuningReader.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "platform/core/JsonParse.hpp"
#include "platform/core/TextFile.hpp"

namespace content {

namespace {

using nlohmann::json;

// Objects merge key by key; anything else is replaced whole. A base {"a":{"x":1,"y":2}} under
// {"a":{"y":3}} gives {"a":{"x":1,"y":3}}, while a list in src takes the place of the base's list
// rather than extending it.
void mergeInto(json& dst, const json& src) {
  // The recursion below passes only objects, so this case arises only for whole documents handed
  // to the constructor.
  if (!dst.is_object() || !src.is_object()) {
    dst = src;
    return;
  }
  for (auto it = src.begin(); it != src.end(); ++it) {
    if (dst.contains(it.key()) && dst[it.key()].is_object() && it.value().is_object())
      mergeInto(dst[it.key()], it.value());
    else
      dst[it.key()] = it.value();
  }
}

// The value as found, after its kind ("a string \"fast\""); null needs no repeating.
std::string shortText(const json& v) {
  if (v.is_null()) return {};
  std::string s = v.dump();
  // 37 characters and three dots make 40, so a long list or object cannot flood a fault line.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

const char* typeName(const json& v) {
  if (v.is_boolean()) return "a bool";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

// What was found instead: its kind and, unless null, its text.
std::string found(const json& v) {
  const std::string text = shortText(v);
  return text.empty() ? std::string(typeName(v)) : std::string(typeName(v)) + " " + text;
}

}  // namespace

TuningReader TuningReader::load(const std::string& path, const std::string& kind) {
  // This reader is returned only on failure. Its merged_ stays null, so later reads find nothing
  // and give their fallback values.
  TuningReader r;
  r.file_ = path;
  r.kind_ = kind;
  std::vector<Layer> layers;
  std::string current = path;
  for (int depth = 0;; ++depth) {
    // depth counts the files already loaded: eight pass (0 to 7), and a ninth is refused before it
    // is opened.
    if (depth >= 8) {
      r.errors_.push_back(kind + " " + path + ": the chain of \"extends\" is deeper than 8 files");
      return r;
    }
    // Paths are compared after normalising, so "bikes/../base.json" matches "base.json". The
    // comparison works on text alone; a loop it does not recognise, through a link for instance,
    // ends at the depth limit.
    for (const auto& l : layers)
      if (std::filesystem::path(l.path).lexically_normal() == std::filesystem::path(current).lexically_normal()) {
        r.errors_.push_back(kind + " " + current + ": \"extends\" loops back to a file of its own chain");
        return r;
      }
    std::string text, why, field;
    if (!platform::readTextFile(current, kMaxFileBytes, text, why)) {
      r.errors_.push_back(kind + " " + current + ": the file " + why);
      return r;
    }
    json doc;
    if (!platform::parseJson(text, doc, kMaxDepth, field, why)) {
      r.errors_.push_back(kind + " " + current + ": " + why + (field.empty() ? "" : ", at field '" + field + "'"));
      return r;
    }
    if (!doc.is_object()) {
      r.errors_.push_back(kind + " " + current + ": the top level must be an object");
      return r;
    }
    std::string base;
    if (doc.contains("extends")) {
      if (!doc["extends"].is_string()) {
        r.errors_.push_back(kind + " " + current + ": field 'extends' must be a string naming the base file");
        return r;
      }
      // Taken from doc here because doc is moved into layers below.
      base = (std::filesystem::path(current).parent_path() / doc["extends"].get<std::string>()).string();
    }
    layers.push_back({current, std::move(doc)});
    if (base.empty()) break;
    current = base;
  }
  // Nothing is lost by dropping r: each fault above returns at once, so r has none when this line
  // is reached.
  TuningReader out(std::move(layers));
  out.kind_ = kind;
  return out;
}

TuningReader::TuningReader(std::vector<Layer> layers) : layers_(std::move(layers)) {
  if (!layers_.empty()) file_ = layers_.front().path;
  merged_ = json::object();
  // Runs from the deepest base to the named file, so that the more specific value is written last
  // and wins.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) mergeInto(merged_, it->doc);
}

// Built token by token: a key read from a file may hold "~" or "/", which the text form of a
// JSON pointer would take as escapes (and throw on).
json::json_pointer TuningReader::pointer(std::string_view field) {
  json::json_pointer p;
  size_t start = 0;
  // "crash.boxes.1.size" gives the tokens crash, boxes, 1 and size. The <= lets a trailing dot
  // yield an empty last token instead of being dropped.
  while (start <= field.size()) {
    size_t dot = field.find('.', start);
    if (dot == std::string_view::npos) dot = field.size();
    p.push_back(std::string(field.substr(start, dot - start)));
    start = dot + 1;
  }
  return p;
}

// Layers are searched most specific first, so a present value is traced to the file that won the
// merge. A field found in no layer is charged to the named file.
std::string TuningReader::originOf(const json::json_pointer& ptr) const {
  for (const auto& l : layers_)
    if (l.doc.contains(ptr)) return l.path;
  return file_;
}

void TuningReader::fail(std::string_view field, std::string_view problem) { failAt(pointer(field), field, problem); }

// Takes the pointer apart from the display text because unknownIn() meets keys that may themselves
// hold dots, which pointer() would split.
void TuningReader::failAt(const json::json_pointer& ptr, std::string_view field, std::string_view problem) {
  errors_.push_back(kind_ + " " + originOf(ptr) + ": field '" + std::string(field) + "' " + std::string(problem));
}

// Does not note the field as read; callers that bypass get() must insert it into read_ themselves.
// The returned pointer aims into merged_, which is not altered after construction.
const json* TuningReader::find(std::string_view field) {
  const auto ptr = pointer(field);
  return merged_.contains(ptr) ? &merged_.at(ptr) : nullptr;
}

bool TuningReader::has(std::string_view field) const { return merged_.contains(pointer(field)); }

const json* TuningReader::get(std::string_view field) {
  // Noted before the lookup and in the pointer's text form, the same form unknownIn() searches
  // for.
  read_.insert(pointer(field).to_string());
  const json* v = find(field);
  if (!v) {
    std::string where;
    for (const auto& l : layers_) where += (where.empty() ? "" : ", ") + l.path;
    fail(field, "is missing (looked in " + where + ")");
  }
  return v;
}

float TuningReader::number(std::string_view field, float min, float max) {
  const json* v = get(field);
  if (!v) return min;
  if (!v->is_number()) {
    fail(field, std::string("must be a number, not ") + found(*v));
    return min;
  }
  const double d = v->get<double>();
  const float f = static_cast<float>(d);
  // The range is checked on the double, before rounding to float can move a value across a bound.
  // The finite check matters when the bounds are infinite, as in curve(): 1e39 fits a double but
  // becomes infinite as a float.
  if (!std::isfinite(f) || d < min || d > max) {
    std::ostringstream range;
    range << "is " << shortText(*v) << ", outside its range " << min << ".." << max;
    fail(field, range.str());
    return min;
  }
  return f;
}

int TuningReader::integer(std::string_view field, int min, int max) {
  const json* v = get(field);
  if (!v) return min;
  // A number written 3.0 is stored as floating point and is refused here, even though its value is
  // whole.
  if (!v->is_number_integer()) {
    fail(field, std::string("must be a whole number, not ") + found(*v));
    return min;
  }
  // An unsigned number beyond the signed range would wrap to a small negative one.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    fail(field, "is " + shortText(*v) + ", outside its range " + std::to_string(min) + ".." + std::to_string(max));
    return min;
  }
  // Held as long long so that a value beyond int is compared with the range instead of being cut
  // down first.
  const long long i = v->get<long long>();
  if (i < min || i > max) {
    fail(field, "is " + std::to_string(i) + ", outside its range " + std::to_string(min) + ".." + std::to_string(max));
    return min;
  }
  return static_cast<int>(i);
}

bool TuningReader::boolean(std::string_view field) {
  const json* v = get(field);
  if (!v) return false;
  if (!v->is_boolean()) {
    fail(field, std::string("must be true or false, not ") + found(*v));
    return false;
  }
  return v->get<bool>();
}

std::string TuningReader::string(std::string_view field) {
  const json* v = get(field);
  if (!v) return {};
  if (!v->is_string()) {
    fail(field, std::string("must be a string, not ") + found(*v));
    return {};
  }
  return v->get<std::string>();
}

platform::Vec2 TuningReader::vec2(std::string_view field, float min, float max) {
  const json* v = get(field);
  if (!v) return {min, min};
  if (!v->is_array() || v->size() != 2) {
    fail(field, "must be a list of 2 numbers, not " + shortText(*v));
    return {min, min};
  }
  const std::string f(field);
  // Reading the elements as fields of their own gives each one a range check and a fault that
  // names it, such as "size.1".
  return {number(f + ".0", min, max), number(f + ".1", min, max)};
}

platform::Vec3 TuningReader::vec3(std::string_view field, float min, float max) {
  const json* v = get(field);
  if (!v) return {min, min, min};
  if (!v->is_array() || v->size() != 3) {
    fail(field, "must be a list of 3 numbers, not " + shortText(*v));
    return {min, min, min};
  }
  const std::string f(field);
  return {number(f + ".0", min, max), number(f + ".1", min, max), number(f + ".2", min, max)};
}

platform::Color TuningReader::color(std::string_view field) {
  const json* v = get(field);
  if (!v) return {};
  if (!v->is_array() || (v->size() != 3 && v->size() != 4)) {
    fail(field, "must be a colour [r, g, b] or [r, g, b, a], not " + shortText(*v));
    return {};
  }
  const std::string f(field);
  platform::Color c(number(f + ".0", 0, 1), number(f + ".1", 0, 1), number(f + ".2", 0, 1), 1.0f);
  // Alpha stays at the 1 set above when the list has three entries.
  if (v->size() == 4) c.a = number(f + ".3", 0, 1);
  return c;
}

platform::Curve TuningReader::curve(std::string_view field) {
  const json* v = get(field);
  if (!v) return {};
  if (!v->is_array() || v->empty()) {
    fail(field, "must be a list of at least one key [time, value] or [time, value, inTangent, outTangent]");
    return {};
  }
  std::vector<platform::Keyframe> keys;
  std::vector<bool> explicitTangents;
  // With infinite bounds, number() still checks that the value is a number and finite.
  const float inf = std::numeric_limits<float>::infinity();
  const std::string f(field);
  for (size_t i = 0; i < v->size(); ++i) {
    const json& k = (*v)[i];
    const std::string kf = f + "." + std::to_string(i);
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      fail(kf, "must be a key [time, value] or [time, value, inTangent, outTangent], not " + shortText(k));
      return {};
    }
    platform::Keyframe key;
    key.time = number(kf + ".0", -inf, inf);
    key.value = number(kf + ".1", -inf, inf);
    if (k.size() == 4) {
      key.inTangent = number(kf + ".2", -inf, inf);
      key.outTangent = number(kf + ".3", -inf, inf);
    }
    // Equal times are allowed and make a step in the curve; only a step backwards is refused.
    if (!keys.empty() && key.time < keys.back().time) {
      fail(kf, "has a time before the previous key's; keys must be in time order");
      return {};
    }
    keys.push_back(key);
    explicitTangents.push_back(k.size() == 4);
  }
  // Two-number keys get the slopes of their neighbouring segments: straight lines between keys.
  auto slope = [&](size_t a, size_t b) {
    // Two keys at the same time give dt = 0, and the slope is then 0 instead of a division by
    // zero.
    const float dt = keys[b].time - keys[a].time;
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  // Keys [0,0], [1,2], [3,2] get in/out slopes 2/2, 2/0 and 0/0: an end key uses its only segment
  // for both sides, and a lone key gets 0. This runs after the loop above because a slope needs
  // the following key too.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (explicitTangents[i]) continue;
    const float in = i > 0 ? slope(i - 1, i) : (keys.size() > 1 ? slope(0, 1) : 0.0f);
    const float out = i + 1 < keys.size() ? slope(i, i + 1) : in;
    keys[i].inTangent = in;
    keys[i].outTangent = out;
  }
  return platform::Curve(std::move(keys));
}

size_t TuningReader::listSize(std::string_view field, size_t minSize) {
  const json* v = find(field);
  // get() is called only for its effects: it notes the field and records the "is missing" fault.
  if (!v) {
    get(field);
    return 0;
  }
  read_.insert(pointer(field).to_string());
  if (!v->is_array() || v->size() < minSize) {
    fail(field, "must be a list of at least " + std::to_string(minSize) + " entries, not " + shortText(*v));
    return 0;
  }
  // Marking the elements lets unknownIn() step into those that are objects and check their fields.
  for (size_t i = 0; i < v->size(); ++i) read_.insert(pointer(std::string(field) + "." + std::to_string(i)).to_string());
  return v->size();
}

std::vector<std::string> TuningReader::keys(std::string_view field, bool required) {
  std::vector<std::string> out;
  const json* v = find(field);
  if (!v) {
    if (required) get(field);
    return out;
  }
  // Only the object itself is noted, not its members, so a listed name that nobody reads
  // afterwards can still be reported.
  read_.insert(pointer(field).to_string());
  if (!v->is_object()) {
    fail(field, "must be an object, not " + shortText(*v));
    return out;
  }
  for (auto it = v->begin(); it != v->end(); ++it) out.push_back(it.key());
  return out;
}

// Walks the merged document, carrying the pointer for lookups and the dotted name for messages
// side by side.
void TuningReader::unknownIn(const json& node, const json::json_pointer& path, const std::string& dotted) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      // Skipping the key also skips whatever lies below it.
      if (!key.empty() && key[0] == '_') continue;
      if (path.empty() && key == "extends") continue;
      const json::json_pointer child = path / key;
      const std::string childName = dotted.empty() ? key : dotted + "." + key;
      if (read_.count(child.to_string())) {
        // Having read a container does not vouch for its contents, so the walk goes on inside it.
        if (it.value().is_object() || it.value().is_array()) unknownIn(it.value(), child, childName);
        continue;
      }
      // Reading "engine.torque" notes that full path but not "engine". An unread object is
      // therefore searched for unread fields rather than reported itself.
      if (it.value().is_object()) {
        unknownIn(it.value(), child, childName);
        continue;
      }
      failAt(child, childName, "is not a known field (misspelt?)");
    }
  } else if (node.is_array()) {
    // Lists are read element by element only when their elements are objects.
    for (size_t i = 0; i < node.size(); ++i) {
      const json::json_pointer child = path / i;
      if (node[i].is_object() && read_.count(child.to_string())) unknownIn(node[i], child, dotted + "." + std::to_string(i));
    }
  }
}

void TuningReader::reportUnknownFields() { unknownIn(merged_, json::json_pointer(), ""); }

}  // namespace content
