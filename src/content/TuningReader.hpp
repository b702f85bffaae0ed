#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.hpp"
#include "platform/core/Curve.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

namespace content {

// Reads typed tuning values from a JSON file merged over the base files it extends, and keeps
// every fault it meets (a missing field, a wrong type, a value out of range, a field nobody
// reads) as a line naming the file and the field. A faulty value reads as its range's lower
// bound so that the caller can go on reading and report every fault at once; the caller must
// refuse the whole record when ok() is false.
//
// Fields are dotted paths with list indices: "engine.torque", "crash.boxes.1.size".
class TuningReader {
 public:
  // One file of the chain, the named file first, then its base, its base's base...
  struct Layer {
    std::string path;
    nlohmann::json doc;
  };

  // Reads `path` and the chain of files named by each one's "extends" (relative to the file
  // that names it). A file that cannot be read or parsed, or a chain that loops or is deeper
  // than 8 files, leaves a fault and an empty document.
  static TuningReader load(const std::string& path, const std::string& kind = "Bike tuning");
  // A tuning file longer than this, or nested deeper, is refused rather than read.
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;
  static constexpr int kMaxDepth = 32;
  // The same from documents already in memory (layers[0] the most specific).
  explicit TuningReader(std::vector<Layer> layers);

  bool has(std::string_view field) const;
  float number(std::string_view field, float min, float max);
  int integer(std::string_view field, int min, int max);
  bool boolean(std::string_view field);
  std::string string(std::string_view field);
  platform::Vec2 vec2(std::string_view field, float min, float max);
  platform::Vec3 vec3(std::string_view field, float min, float max);
  // [r, g, b] or [r, g, b, a], each 0..1.
  platform::Color color(std::string_view field);
  // A list of keys [time, value] (straight segments) or [time, value, inTangent, outTangent],
  // at least one, times finite and not decreasing.
  platform::Curve curve(std::string_view field);
  // Length of a list (0 with a fault when it is not a list).
  size_t listSize(std::string_view field, size_t minSize);
  // Names of an object's fields, in name order (none, with a fault, when it is not an object;
  // none when it is absent and `required` is false).
  std::vector<std::string> keys(std::string_view field, bool required = true);

  // Adds a fault for every field present in a file of the chain that no read asked for: a
  // misspelt name would otherwise be silently ignored. Keys starting with "_" are comments and
  // "extends" names the base.
  void reportUnknownFields();

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // The most specific file of the chain.
  const std::string& file() const { return file_; }
  void fail(std::string_view field, std::string_view problem);
  // What the faults call the file ("Bike tuning" by default, "Character file"...).
  void setKind(std::string kind) { kind_ = std::move(kind); }

 private:
  TuningReader() = default;
  const nlohmann::json* find(std::string_view field);
  const nlohmann::json* get(std::string_view field);
  std::string originOf(const nlohmann::json::json_pointer& ptr) const;
  static nlohmann::json::json_pointer pointer(std::string_view field);
  void failAt(const nlohmann::json::json_pointer& ptr, std::string_view field, std::string_view problem);
  void unknownIn(const nlohmann::json& node, const nlohmann::json::json_pointer& path, const std::string& dotted);

  std::vector<Layer> layers_;
  nlohmann::json merged_;
  std::string file_;
  std::string kind_ = "Bike tuning";
  std::set<std::string> read_;
  std::vector<std::string> errors_;
};

}  // namespace content
