// The saved game. The first byte picks what the input is:
// - even: the bytes of empina.db itself (a damaged or foreign file); the store must open, and
//   take and give back a value, whatever the file holds;
// - odd: rows written straight into a store file (any type tag, any SQLite value), then a run of
//   typed writes, reads, deletes and reopenings checked against a plain map: a read never
//   crashes, a hostile row reads as absent or as a value of its type, and what the store was
//   given it gives back, bit for bit, across reopenings.
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "FuzzInput.hpp"
#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "platform/store/Store.hpp"

using platform::Store;

namespace {
namespace fs = std::filesystem;

using Value = std::variant<int32_t, uint32_t /* float bits */, std::string>;

uint32_t bitsOf(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

void clearDir(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
}

std::string keyFrom(fuzz::FuzzInput& in) {
  static const char* const kKeys[] = {"Moto", "dinheiro", "", "FCP_sc_cor", "k\xC3\xA9y", "a\0b", "x", "IdUnlocked"};
  const uint8_t b = in.byte();
  if (b < 200) return b % 8 == 5 ? std::string("a\0b", 3) : std::string(kKeys[b % 8]);
  return in.text(40);
}

// Writes hostile rows with SQLite itself, in the store's own table shape.
void writeRows(const fs::path& file, fuzz::FuzzInput& in) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fuzz::broken("the fixture database could not be made");
  sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1, &s, nullptr);
  const int rows = in.byte() % 8;
  for (int i = 0; i < rows; ++i) {
    const std::string key = keyFrom(in);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const uint8_t t = in.byte();
    sqlite3_bind_int64(s, 2, t < 250 ? t % 4 : in.value<int64_t>());
    switch (in.byte() % 5) {
      case 0: sqlite3_bind_int64(s, 3, in.value<int64_t>()); break;
      case 1: sqlite3_bind_double(s, 3, in.value<double>()); break;
      case 2: {
        const std::string v = in.text(64);
        sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        const std::string v = in.text(64);
        sqlite3_bind_blob(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_null(s, 3); break;
    }
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

void expectHolds(const Store& store, const std::string& key, const std::map<std::string, Value>& model) {
  const auto it = model.find(key);
  FUZZ_EXPECT(store.hasKey(key) == (it != model.end()), "hasKey '" + key + "'");
  const int32_t i = store.getInt(key, -7);
  const uint32_t f = bitsOf(store.getFloat(key, -7.5f));
  const std::string s = store.getString(key, "\x01" "absent");
  const Value* v = it == model.end() ? nullptr : &it->second;
  FUZZ_EXPECT(i == (v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : -7), "getInt '" + key + "'");
  FUZZ_EXPECT(f == (v && std::holds_alternative<uint32_t>(*v) ? std::get<uint32_t>(*v) : bitsOf(-7.5f)),
              "getFloat '" + key + "'");
  FUZZ_EXPECT(s == (v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "\x01" "absent"),
              "getString '" + key + "'");
}

void hostileFile(const fs::path& dir, fuzz::FuzzInput& in) {
  {
    std::ofstream out(dir / Store::kFileName, std::ios::binary | std::ios::trunc);
    const std::string bytes = in.rest();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  auto store = Store::openInDir(dir);
  FUZZ_EXPECT(store != nullptr, "the store always opens");
  for (const char* key : {"Moto", "dinheiro", "FCP_sc_cor"}) {
    store->getInt(key);
    store->getFloat(key);
    store->getString(key);
  }
  FUZZ_EXPECT(store->setInt("probe", 7) && store->getInt("probe") == 7, "a write after a hostile file reads back");
  const bool persistent = store->persistent();
  store.reset();
  if (persistent) FUZZ_EXPECT(Store::openInDir(dir)->getInt("probe") == 7, "the write outlives the run");
}

void hostileRowsThenOperations(const fs::path& dir, fuzz::FuzzInput& in) {
  writeRows(dir / Store::kFileName, in);
  auto store = Store::openInDir(dir);
  FUZZ_EXPECT(store != nullptr && store->persistent(), "a store with odd rows opens as itself");
  // Hostile rows: any answer of the right type, never a crash. Rows the operations below
  // overwrite become part of the model.
  for (const char* key : {"Moto", "dinheiro", "", "FCP_sc_cor", "x", "IdUnlocked"}) {
    store->getInt(key);
    store->getFloat(key);
    store->getString(key);
    store->hasKey(key);
  }
  std::map<std::string, Value> model;
  bool modelComplete = false;  // true once deleteAll has cleared the hostile rows
  std::set<std::string> known;  // keys whose value the operations decided
  int reopenings = 0;
  for (int op = 0; op < 64 && !in.empty(); ++op) {
    const std::string key = keyFrom(in);
    const uint8_t what = in.byte() % 8;
    if (what <= 3) known.insert(key);
    switch (what) {
      case 0: {
        const auto v = in.value<int32_t>();
        FUZZ_EXPECT(store->setInt(key, v), "setInt");
        model[key] = v;
        break;
      }
      case 1: {
        const auto bits = in.value<uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        FUZZ_EXPECT(store->setFloat(key, f), "setFloat");
        model[key] = bits;
        break;
      }
      case 2: {
        std::string v = in.text(200);
        FUZZ_EXPECT(store->setString(key, v), "setString");
        model[key] = std::move(v);
        break;
      }
      case 3:
        FUZZ_EXPECT(store->deleteKey(key), "deleteKey");
        model.erase(key);
        break;
      case 4:
        if (in.byte() % 4 == 0) {
          FUZZ_EXPECT(store->deleteAll(), "deleteAll");
          model.clear();
          known.clear();
          modelComplete = true;
        }
        break;
      case 5:
        if (reopenings++ < 2) {
          store.reset();
          store = Store::openInDir(dir);
          FUZZ_EXPECT(store->persistent(), "the store reopens as itself");
        }
        break;
      case 6: FUZZ_EXPECT(store->flush(), "flush"); break;
      default: break;
    }
    if (modelComplete || known.count(key)) expectHolds(*store, key, model);
  }
  for (const auto& key : known) expectHolds(*store, key, model);
}
}  // namespace

EMPINA_FUZZ_TARGET(store) {
  const fuzz::QuietLog quiet;
  const fs::path dir = fuzz::scratchDir() / "store";
  clearDir(dir);
  fuzz::FuzzInput in(data, size);
  if (in.byte() % 2 == 0) hostileFile(dir, in);
  else hostileRowsThenOperations(dir, in);
  return 0;
}
