#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/PersistentKeys.hpp"

namespace platform {
class Store;
class World;
}  // namespace platform

// Reads and writes the game's keys (PersistentKeys.hpp) in the persistent store. A world
// without a store (a bare test world) reads every key as absent and drops writes.
//
// Stored values are outside input: a key holding another type than the registry's (a string
// where an int belongs, from an older or foreign build) reads as absent with a warning, and
// the checked readers below clamp what a list or a balance cannot take, with a warning.
class PersistentState {
 public:
  explicit PersistentState(platform::World& world);
  explicit PersistentState(platform::Store* store) : store_(store) {}

  int32_t read(const keys::Int& key) const { return readInt(key.name, key.absent); }
  int32_t read(const keys::IntFamily& family, int index) const { return readInt(family(index), family.absent); }
  float read(const keys::Float& key) const;
  std::string read(const keys::String& key) const { return readString(key.name, key.absent); }
  std::string read(const keys::StringFamily& family, int index) const {
    return readString(family(index), family.absent);
  }
  bool has(std::string_view name) const;

  // An index into a list of `count` entries: a stored value outside 0..count-1 gives 0 with a
  // warning naming the key (an empty list gives 0 too; the caller shows nothing then).
  int32_t readIndex(const keys::Int& key, int count) const;
  // A balance: a negative stored value gives 0 with a warning.
  int32_t readNonNegative(const keys::Int& key) const;

  void write(const keys::Int& key, int32_t value) { writeInt(key.name, value); }
  void write(const keys::IntFamily& family, int index, int32_t value) { writeInt(family(index), value); }
  void write(const keys::Float& key, float value);
  void write(const keys::String& key, std::string_view value) { writeString(key.name, value); }
  void write(const keys::StringFamily& family, int index, std::string_view value) {
    writeString(family(index), value);
  }

  // Any key by name (the colour pickers' "FCP_sc_" keys and the like).
  int32_t readInt(std::string_view name, int32_t absent) const;
  std::string readString(std::string_view name, std::string_view absent) const;
  void writeInt(std::string_view name, int32_t value);
  void writeString(std::string_view name, std::string_view value);

  // Clears every key (the menu's reset) and pushes writes to the disk (the language choice).
  void deleteAll();
  void flush();

  platform::Store* store() const { return store_; }

 private:
  platform::Store* store_;
};
