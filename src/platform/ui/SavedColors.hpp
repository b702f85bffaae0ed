#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Color.hpp"

namespace platform {

class World;

// The colours the colour pickers keep for the run, by save name: a World service shared by
// every picker. The file strategy loads it once from "FCP_SavedColors.txt" in the data folder
// and writes it back when a picker is destroyed and some colour changed since the last write.
//
// File format: one line per save name, the name immediately followed by "#RRGGBBAA"; lines
// joined by CR LF, no line ending after the last. Reading splits each line at its last "#";
// lines without one, or whose colour does not parse, are skipped; a missing file is empty.
class SavedColors {
 public:
  static constexpr const char* kFileName = "FCP_SavedColors.txt";
  // A colour moved by less than this (squared RGBA distance) is not a change worth a write.
  static constexpr float kChangeEpsilon = 1e-10f;
  // A file larger than this (some 30 000 colours) is not read, nor written over.
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  static SavedColors& of(World& world);

  // Where the file lives; by default the folder of the world's store (nothing is written for
  // a store that lives in memory).
  std::filesystem::path folder;

  bool find(const std::string& name, Color& out) const;
  // Sets the colour and marks the map changed, unless it replaces one closer than kChangeEpsilon.
  void put(const std::string& name, const Color& c);
  // Loads the file the first time the file strategy asks.
  void loadFileOnce();
  // Rewrites the file when changed; clears the flag.
  void writeFileIfChanged();
  bool changed() const { return changed_; }
  std::filesystem::path filePath() const { return folder / kFileName; }

  // The file's text for the current map (names in order).
  std::string fileText() const;
  // Adds every valid line of a file's text to the map (without marking it changed).
  void parseFileText(const std::string& text);

 private:
  std::map<std::string, Color> colors_;
  bool changed_ = false;
  bool loaded_ = false;
};

}  // namespace platform
