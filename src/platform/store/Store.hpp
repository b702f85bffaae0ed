#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The persistent key-value store: one flat namespace of case-sensitive string keys, each
// holding a 32-bit int, a 32-bit float or a string. It lives in one SQLite file
// ("empina.db" in the data folder).
//
// Durability: every set and delete is its own transaction, committed before the call returns.
// The file runs in WAL mode with synchronous=NORMAL: a commit is in the WAL once write()
// returns, so it is in the kernel's page cache and survives the process being killed
// (SIGKILL, a crash, the phone's task killer). Only a power cut or kernel panic can lose the
// last commits, and even then the file stays consistent. flush() checkpoints the WAL, which
// syncs it and the main file to the disk, for the few writes that must outlive a power cut.
//
// Failures never stop the game: a file that cannot be opened or read as a store is moved
// aside (kept, "empina.db.corrupt-<timestamp>") with an error line naming both paths and the
// game starts on an empty store; if even that fails the store lives in memory for the run.
// Reads never fail: an absent key, or a key holding another type, gives the default.
//
// Main thread only.
class Store {
 public:
  static constexpr const char* kFileName = "empina.db";

  // Opens (or creates) the store at `file`; the folder is made if missing. Never null.
  static std::unique_ptr<Store> open(const std::filesystem::path& file);
  // The store "empina.db" inside `dir`.
  static std::unique_ptr<Store> openInDir(const std::filesystem::path& dir);
  // $XDG_DATA_HOME/empina, or ~/.local/share/empina when that is unset or not absolute.
  static std::filesystem::path defaultDataDir();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  bool hasKey(std::string_view key) const;

  // Each returns true once the value is committed; false (with an error line) when the write
  // could not be made.
  bool setInt(std::string_view key, int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  bool deleteKey(std::string_view key);
  bool deleteAll();
  // Pushes every committed write to the disk itself (see above).
  bool flush();

  // The database file; empty for a store that fell back to memory.
  const std::filesystem::path& path() const { return path_; }
  // False when the store fell back to memory and nothing will outlive the run.
  bool persistent() const { return !path_.empty(); }

 private:
  struct Impl;
  Store(std::unique_ptr<Impl> impl, std::filesystem::path path);
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
};

}  // namespace platform
