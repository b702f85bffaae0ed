#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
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
// Failures never stop the game and never cost the player's progress:
// - a file that SQLite reports as not a database or damaged (or a database of another shape) is
//   moved aside (kept, "empina.db.corrupt-<timestamp>") with an error line naming both paths,
//   and the game starts on an empty store;
// - a file that is fine but cannot be used now (an I/O error, a full disk, a lock held by
//   another copy, a permission, a read-only file or file system) is left where it is: the run
//   goes on with a memory copy of what can be read from it, warning() says why, and the next
//   start opens the file again;
// - a write that fails the same way later (the disk fills mid-game) changes nothing stored; the
//   store switches to a memory copy of the file, makes the write there, and warns the same way.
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

  // Each returns true once the value is committed (to memory only once persistent() is false);
  // false (with an error line) when the write could not be made at all.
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
  // Why the store runs in memory (for the player to see); empty while it is persistent.
  const std::string& warning() const { return warning_; }

 private:
  struct Impl;
  Store(std::unique_ptr<Impl> impl, std::filesystem::path path);
  // After a failed write: a failure the store can ride out moves it to memory and retries there.
  bool rideOut(bool ok, const std::function<bool()>& retry);
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
  std::string warning_;
};

}  // namespace platform
