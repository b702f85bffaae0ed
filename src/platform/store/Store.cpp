#include "platform/store/Store.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <functional>
#include <system_error>

#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace platform {

namespace {

// What each row's `type` column says the value is. Floats are kept as their 32-bit pattern in
// an integer so every float (NaN, -0, infinities included) comes back bit for bit: SQLite
// turns a NaN REAL into NULL.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr int kBusyTimeoutMs = 2000;

// No declared type on `value`: any affinity would convert (a NUMERIC column turns the string
// "123" into an integer).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { finalize(); }
  void finalize() {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
};

// Resets a cached statement however the caller leaves the scope.
struct Use {
  sqlite3_stmt* s;
  explicit Use(sqlite3_stmt* stmt) : s(stmt) {}
  ~Use() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
};

// A null pointer would bind SQL NULL, so the empty text gets a real one.
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void bindKey(sqlite3_stmt* s, std::string_view key) { bindText(s, 1, key); }

std::string timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
  return buf;
}

// A path as the path part of a file: URI.
std::string uriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  fs::path r = p;
  r += std::string(suffix);
  return r;
}

// Corrupt: SQLite says the file is not a database, finds it damaged, or it is a database of
// another shape; only such a file is moved aside. Unavailable: the file may be healthy but
// cannot be used now (an I/O error, a full disk, a lock, a permission, a read-only file); it
// is left where it is for the next start.
enum class OpenFailure { None, Unavailable, Corrupt };

OpenFailure classify(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenFailure::Corrupt : OpenFailure::Unavailable;
}

// The failures a write may meet that leave the stored data as it was and the file usable again
// once its cause is gone.
bool unavailable(int code) { return classify(code) == OpenFailure::Unavailable && (code & 0xff) != SQLITE_MISUSE; }

}  // namespace

struct Store::Impl {
  sqlite3* db = nullptr;
  Statement get, has, set, del, delAll;

  ~Impl() {
    // Statements first: a connection with live statements does not close.
    for (Statement* st : {&get, &has, &set, &del, &delAll}) st->finalize();
    sqlite3_close_v2(db);
  }

  std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // Runs a pragma that answers one text value.
  bool pragmaText(const char* sql, std::string& out) {
    Statement s;
    if (sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return false;
    const unsigned char* t = sqlite3_column_text(s.stmt, 0);
    out = t ? reinterpret_cast<const char*>(t) : "";
    return true;
  }

  bool prepare(Statement& s, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) == SQLITE_OK;
  }

  // Opens `file` (":memory:" for the fallback) as a store; on failure `why` says what went wrong.
  static std::unique_ptr<Impl> open(const std::string& file, OpenFailure& failure, std::string& why) {
    auto impl = std::make_unique<Impl>();
    failure = OpenFailure::None;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &impl->db, flags, nullptr);
    auto fail = [&](int code) -> std::unique_ptr<Impl> {
      why = impl->error();
      failure = classify(code);
      return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite opens a file it may not write read-only without a word; every write would then fail.
    if (sqlite3_db_readonly(impl->db, "main") == 1) {
      why = "the file is read-only";
      failure = OpenFailure::Unavailable;
      return nullptr;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    sqlite3_busy_timeout(impl->db, kBusyTimeoutMs);

    // The first read of the header is where a file that is not a database shows itself.
    std::string mode;
    if (!impl->pragmaText("PRAGMA journal_mode=WAL", mode)) return fail(sqlite3_errcode(impl->db));
    if (mode != "wal" && file != ":memory:")
      log::warn("The store {} runs in journal mode {} (WAL unavailable)", file, mode);
    if (!impl->exec("PRAGMA synchronous=NORMAL")) return fail(sqlite3_errcode(impl->db));
    std::string check;
    if (!impl->pragmaText("PRAGMA quick_check", check)) return fail(sqlite3_errcode(impl->db));
    if (check != "ok") {
      why = "integrity check failed: " + check;
      failure = OpenFailure::Corrupt;
      return nullptr;
    }
    if (!impl->exec(kSchema)) return fail(sqlite3_errcode(impl->db));
    if (!impl->prepareAll()) {
      // A table of the same name but another shape fails here: not a store of ours.
      const int code = sqlite3_errcode(impl->db);
      why = impl->error();
      failure = (code & 0xff) == SQLITE_ERROR ? OpenFailure::Corrupt : classify(code);
      return nullptr;
    }
    return impl;
  }

  bool prepareAll() {
    return prepare(get, "SELECT type, value FROM kv WHERE key = ?1") && prepare(has, "SELECT 1 FROM kv WHERE key = ?1") &&
           prepare(set,
                   "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(del, "DELETE FROM kv WHERE key = ?1") && prepare(delAll, "DELETE FROM kv");
  }

  // A memory store holding a copy of everything `source` holds (empty when it cannot be read).
  // With `lastTry` false a failed copy gives null, for the caller to try another way.
  static std::unique_ptr<Impl> memoryCopyOf(sqlite3* source, bool lastTry) {
    OpenFailure f;
    std::string why;
    auto mem = open(":memory:", f, why);
    if (!mem) {
      log::error("Even the in-memory store could not be made: {}", why);
      return nullptr;
    }
    if (!source) return mem;
    for (Statement* st : {&mem->get, &mem->has, &mem->set, &mem->del, &mem->delAll}) st->finalize();
    sqlite3_backup* b = sqlite3_backup_init(mem->db, "main", source, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(mem->db);
    if (b) sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
      if (!lastTry) return nullptr;
      log::warn("The stored values could not be copied into memory ({}); this run starts from an empty store",
                sqlite3_errstr(rc));
      mem->exec("DELETE FROM kv");
    }
    if (!mem->exec(kSchema) || !mem->prepareAll()) {
      log::error("The in-memory store could not be made: {}", mem->error());
      return nullptr;
    }
    return mem;
  }

  // Reads the file without writing anything beside it: first as an ordinary reader (which sees
  // the WAL), then, where that cannot be (no room or no right to make the shared-memory index, a
  // lock), as an immutable file, which reads the main file as it stands.
  static std::unique_ptr<Impl> memoryCopyOfFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return memoryCopyOf(nullptr, true);
    const std::string uri = "file:" + uriPath(file.string()) + "?immutable=1";
    for (const std::string& name : {file.string(), uri}) {
      sqlite3* reader = nullptr;
      const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (name == uri ? SQLITE_OPEN_URI : 0);
      if (sqlite3_open_v2(name.c_str(), &reader, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(reader, 200);
        auto copy = memoryCopyOf(reader, false);
        sqlite3_close_v2(reader);
        if (copy) return copy;
      } else {
        sqlite3_close_v2(reader);
      }
    }
    return memoryCopyOf(nullptr, true);
  }

  // Steps a cached write; true when it committed.
  // A failure the store can ride out in memory is left to the caller to log.
  bool step(sqlite3_stmt* s, std::string_view what, std::string_view key) {
    lastCode = sqlite3_step(s);
    if (lastCode == SQLITE_DONE) return true;
    if (!unavailable(lastCode)) log::error("The store could not {} '{}': {}", what, key, error());
    return false;
  }
  int lastCode = SQLITE_OK;

  bool write(std::string_view key, ValueType type, const auto& bindValue) {
    Use u(set.stmt);
    bindKey(set.stmt, key);
    sqlite3_bind_int(set.stmt, 2, type);
    bindValue(set.stmt);
    return step(set.stmt, "write", key);
  }

  // Positions `get` on the row of `key`; false when there is none (or the read failed).
  bool find(std::string_view key) {
    bindKey(get.stmt, key);
    int rc = sqlite3_step(get.stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) log::error("The store could not read '{}': {}", key, error());
    return false;
  }
};

Store::Store(std::unique_ptr<Impl> impl, fs::path path) : impl_(std::move(impl)), path_(std::move(path)) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::open(const fs::path& file) {
  // The saved game could not be used this run: the game goes on with a memory copy of whatever
  // can still be read from the file, which stays where it is for the next start.
  auto inMemory = [&file](const std::string& why) {
    auto impl = Impl::memoryCopyOfFile(file);
    auto store = std::unique_ptr<Store>(new Store(std::move(impl), {}));
    store->warning_ = why;
    log::warn("The store {} cannot be used ({}); the file is left as it is and this run keeps its settings in "
              "memory only",
              file.string(), why);
    return store;
  };

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return inMemory("the data folder " + file.parent_path().string() + " could not be made: " + ec.message());

  OpenFailure failure;
  std::string why;
  if (auto impl = Impl::open(file.string(), failure, why)) return std::unique_ptr<Store>(new Store(std::move(impl), file));
  if (failure != OpenFailure::Corrupt || !fs::is_regular_file(fs::symlink_status(file, ec))) return inMemory(why);

  fs::path aside = withSuffix(file, ".corrupt-" + timestamp());
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = withSuffix(file, ".corrupt-" + timestamp() + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) return inMemory("it could not be read (" + why + ") nor moved aside to " + aside.string() + " (" + ec.message() + ")");
  // The journal belongs to the file it was written for; the shared-memory index is rebuilt.
  std::error_code walEc;
  if (fs::exists(withSuffix(file, "-wal"), walEc)) fs::rename(withSuffix(file, "-wal"), withSuffix(aside, "-wal"), walEc);
  fs::remove(withSuffix(file, "-shm"), walEc);
  log::error("The store {} could not be read ({}); it was moved aside to {} and the game starts on an empty store",
             file.string(), why, aside.string());

  if (auto impl = Impl::open(file.string(), failure, why)) return std::unique_ptr<Store>(new Store(std::move(impl), file));
  return inMemory("a new store could not be made: " + why);
}

bool Store::rideOut(bool ok, const std::function<bool()>& retry) {
  if (ok || !impl_ || path_.empty() || !unavailable(impl_->lastCode)) return ok;
  // The write failed but changed nothing; everything stored so far is still in the file and
  // still readable, so the run goes on with a memory copy of it.
  const std::string why = impl_->error();
  auto copy = Impl::memoryCopyOf(impl_->db, true);
  if (!copy) {
    log::error("The store {} could not be written ({}) and no memory copy could be made", path_.string(), why);
    return false;
  }
  log::warn("The store {} could not be written ({}); the file keeps what was stored before and this run keeps its "
            "settings in memory only from now on",
            path_.string(), why);
  impl_ = std::move(copy);
  warning_ = "the file could not be written: " + why;
  path_.clear();
  return retry();
}

std::unique_ptr<Store> Store::openInDir(const fs::path& dir) { return open(dir / kFileName); }

fs::path Store::defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "empina";
  const char* home = std::getenv("HOME");
  std::string homeDir = home && *home ? home : "";
  if (homeDir.empty()) {
    struct passwd pw{};
    struct passwd* result = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &result) == 0 && result && result->pw_dir)
      homeDir = result->pw_dir;
  }
  if (homeDir.empty()) return fs::path("empina-data");
  return fs::path(homeDir) / ".local" / "share" / "empina";
}

int32_t Store::getInt(std::string_view key, int32_t defaultValue) const {
  if (!impl_) return defaultValue;
  sqlite3_stmt* s = impl_->get.stmt;
  Use u(s);
  if (!impl_->find(key) || sqlite3_column_int(s, 0) != kInt) return defaultValue;
  if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
    int64_t v = sqlite3_column_int64(s, 1);
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(v);
  }
  log::warn("The stored integer '{}' is malformed; read as absent", key);
  return defaultValue;
}

float Store::getFloat(std::string_view key, float defaultValue) const {
  if (!impl_) return defaultValue;
  sqlite3_stmt* s = impl_->get.stmt;
  Use u(s);
  if (!impl_->find(key) || sqlite3_column_int(s, 0) != kFloat) return defaultValue;
  if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
    int64_t v = sqlite3_column_int64(s, 1);
    if (v >= 0 && v <= std::numeric_limits<uint32_t>::max()) {
      auto bits = static_cast<uint32_t>(v);
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
  }
  log::warn("The stored float '{}' is malformed; read as absent", key);
  return defaultValue;
}

std::string Store::getString(std::string_view key, std::string_view defaultValue) const {
  if (!impl_) return std::string(defaultValue);
  sqlite3_stmt* s = impl_->get.stmt;
  Use u(s);
  if (!impl_->find(key) || sqlite3_column_int(s, 0) != kString) return std::string(defaultValue);
  int t = sqlite3_column_type(s, 1);
  if (t == SQLITE_TEXT || t == SQLITE_BLOB) {
    const void* p = t == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, 1)) : sqlite3_column_blob(s, 1);
    int n = sqlite3_column_bytes(s, 1);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
  }
  log::warn("The stored string '{}' is malformed; read as absent", key);
  return std::string(defaultValue);
}

bool Store::hasKey(std::string_view key) const {
  if (!impl_) return false;
  sqlite3_stmt* s = impl_->has.stmt;
  Use u(s);
  bindKey(s, key);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) log::error("The store could not read '{}': {}", key, impl_->error());
  return false;
}

bool Store::setInt(std::string_view key, int32_t value) {
  if (!impl_) return false;
  auto w = [&] { return impl_->write(key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); }); };
  return rideOut(w(), w);
}

bool Store::setFloat(std::string_view key, float value) {
  if (!impl_) return false;
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  auto w = [&] {
    return impl_->write(key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, static_cast<int64_t>(bits)); });
  };
  return rideOut(w(), w);
}

bool Store::setString(std::string_view key, std::string_view value) {
  if (!impl_) return false;
  auto w = [&] { return impl_->write(key, kString, [&](sqlite3_stmt* s) { bindText(s, 3, value); }); };
  return rideOut(w(), w);
}

bool Store::deleteKey(std::string_view key) {
  if (!impl_) return false;
  auto w = [&] {
    Use u(impl_->del.stmt);
    bindKey(impl_->del.stmt, key);
    return impl_->step(impl_->del.stmt, "delete", key);
  };
  return rideOut(w(), w);
}

bool Store::deleteAll() {
  if (!impl_) return false;
  auto w = [&] {
    Use u(impl_->delAll.stmt);
    return impl_->step(impl_->delAll.stmt, "delete", "every key");
  };
  return rideOut(w(), w);
}

bool Store::flush() {
  if (!impl_) return false;
  if (path_.empty()) return true;  // a memory store has no disk to push to
  int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  log::error("The store could not be flushed to disk: {}", impl_->error());
  return false;
}

}  // namespace platform
