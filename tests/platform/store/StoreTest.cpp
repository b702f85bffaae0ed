/*
 * Exercises the key-value store through its public calls and, where damage is needed, through its
 * file on disk. Many tests write inside an inner scope whose end destroys the store, then open a
 * second one, so the values checked come from the file and not from the first object. The damage
 * tests close the store the same way, change the file, and check what the next open makes of it.
 * Tests that look for log lines clear the shared in-memory log first, so a match cannot come from
 * an earlier test.
 */
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "StoreFixture.hpp"
#include "platform/core/Log.hpp"

using namespace platform;
using namespace storetest;

namespace {
class StoreTest : public StoreFixture {};

// prefix + decimal index (appending avoids a false -Wrestrict of g++ 12 on "lit" + string).
std::string named(const char* prefix, size_t i) {
  std::string k(prefix);
  k += std::to_string(i);
  return k;
}

// Comparing bits instead of floats tells -0.0 from 0.0 and lets a NaN match itself, which == would
// not. The memcpy reads the representation without breaking the aliasing rules.
uint32_t bitsOf(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Runs SQL on the store's file behind its back, as a damaged or edited file would be.
void tamper(const std::filesystem::path& file, const char* sql) {
  // Callers let their own store go out of scope first, so this connection is the one changing the
  // file. A failed ASSERT here leaves only this helper, not the calling test.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // SQLite allocates the message, so its own free function must release it; with no error the
  // pointer is null and the call does nothing.
  sqlite3_free(err);
  sqlite3_close(db);
}
}  // namespace

TEST_F(StoreTest, ValuesSurviveReopeningAndAbsentKeysGiveDefaults) {
  {
    auto s = open();
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->path(), dbFile());
    EXPECT_EQ(s->getInt("money"), 0);
    EXPECT_EQ(s->getInt("npa", -1), -1);
    EXPECT_EQ(s->getFloat("EngineVolume"), 0.0f);
    EXPECT_EQ(s->getString("FirstRun"), "");
    EXPECT_EQ(s->getString("FirstRun", "False"), "False");
    EXPECT_FALSE(s->hasKey("money"));
    // The reads above ran on an empty store and must not have created the key; from here on the
    // setters do.
    EXPECT_TRUE(s->setInt("money", 1500));
    EXPECT_TRUE(s->setFloat("EngineVolume", 0.74f));
    EXPECT_TRUE(s->setString("FirstRun", "True"));
    EXPECT_TRUE(s->setInt("money", 1750));  // overwrite
  }
  EXPECT_TRUE(std::filesystem::exists(dbFile()));
  auto s = open();
  EXPECT_EQ(s->getInt("money"), 1750);
  EXPECT_EQ(s->getInt("money", -1), 1750);
  EXPECT_EQ(s->getFloat("EngineVolume"), 0.74f);
  EXPECT_EQ(s->getString("FirstRun"), "True");
  EXPECT_TRUE(s->hasKey("money"));
  EXPECT_FALSE(s->hasKey("Money"));  // case-sensitive
}

TEST_F(StoreTest, AKeyReadAsAnotherTypeReadsAsAbsent) {
  auto s = open();
  s->setInt("i", 7);
  s->setFloat("f", 2.5f);
  s->setString("s", "123");
  // A type mismatch gives the same result as a missing key: the caller's default, or the type's
  // empty value when none is passed. The number 7 is not turned into the text "7", nor into 7.0f.
  EXPECT_EQ(s->getString("i"), "");
  EXPECT_EQ(s->getString("i", "d"), "d");
  EXPECT_EQ(s->getFloat("i"), 0.0f);
  EXPECT_EQ(s->getInt("f"), 0);
  EXPECT_EQ(s->getInt("f", 9), 9);
  EXPECT_EQ(s->getString("f"), "");
  EXPECT_EQ(s->getInt("s"), 0);  // a numeric-looking string is still a string
  EXPECT_EQ(s->getFloat("s", 1.0f), 1.0f);
  EXPECT_EQ(s->getString("s"), "123");
  // Writing another type replaces the value and its type.
  s->setString("i", "seven");
  EXPECT_EQ(s->getInt("i"), 0);
  EXPECT_EQ(s->getString("i"), "seven");
  EXPECT_TRUE(s->hasKey("i"));
}

TEST_F(StoreTest, KeysAndValuesWithQuotesAndSqlRoundTrip) {
  // The explicit length 10 keeps the bytes after the embedded zero (3 + 1 + 6); without it the key
  // would end at "nul". The empty string is in the list as a legal key.
  const std::string keys[] = {
      "it's",
      "\"quoted\"",
      "'; DROP TABLE kv; --",
      "Robert'); DELETE FROM kv WHERE ('1'='1",
      "%_*?[]",
      "",
      "Gráfico: Baixo",
      std::string("nul\0inside", 10),
      "FCP_sc_AAECAwQFBgc=",
  };
  {
    auto s = open();
    for (size_t i = 0; i < std::size(keys); ++i) {
      // Each key stores the next one as its value, and the modulo wraps the last round to the
      // first, so every awkward string is tested both as key and as value. "%_*?[]", for example,
      // holds the empty string.
      ASSERT_TRUE(s->setString(keys[i], keys[(i + 1) % std::size(keys)]));
      ASSERT_TRUE(s->setInt(keys[i] + "#n", static_cast<int32_t>(i)));
    }
    // A key cut off at its zero byte would have been stored as "nul", and this would find it.
    EXPECT_FALSE(s->hasKey("nul"));
  }
  auto s = open();
  for (size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_TRUE(s->hasKey(keys[i]));
    EXPECT_EQ(s->getString(keys[i]), keys[(i + 1) % std::size(keys)]);
    EXPECT_EQ(s->getInt(keys[i] + "#n"), static_cast<int32_t>(i));
  }
}

TEST_F(StoreTest, FloatsAndIntsRoundTripExactly) {
  // The values cover both zeros, subnormals, the extremes, the infinities and NaN, which a detour
  // through decimal text or a lossy conversion could change.
  const float floats[] = {0.74f,          1.0f, -0.0f, 0.0f, 3.14159274f, 1e-38f, FLT_MIN / 8 /* subnormal */,
                          FLT_MAX,        -FLT_MAX, std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  {
    auto s = open();
    for (size_t i = 0; i < std::size(floats); ++i) s->setFloat(named("f", i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) s->setInt(named("i", i), ints[i]);
  }
  auto s = open();
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(bitsOf(s->getFloat(named("f", i))), bitsOf(floats[i])) << floats[i];
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s->getInt(named("i", i)), ints[i]);
}

TEST_F(StoreTest, DeleteKeyAndDeleteAll) {
  {
    auto s = open();
    for (int i = 0; i < 20; ++i) s->setInt(named("skin", i), i);
    s->setString("FirstRun", "True");
    EXPECT_TRUE(s->deleteKey("skin3"));
    // Deleting a key that does not exist counts as success, so callers need no hasKey check first.
    EXPECT_TRUE(s->deleteKey("never-there"));
    EXPECT_FALSE(s->hasKey("skin3"));
    EXPECT_TRUE(s->hasKey("skin4"));
  }
  {
    // Reopening shows that the single deletion reached the file before everything else is wiped.
    auto s = open();
    EXPECT_FALSE(s->hasKey("skin3"));
    EXPECT_TRUE(s->deleteAll());
    EXPECT_FALSE(s->hasKey("skin4"));
    EXPECT_EQ(s->getString("FirstRun"), "");
    EXPECT_TRUE(s->setInt("money", 5));  // still usable afterwards
  }
  auto s = open();
  EXPECT_FALSE(s->hasKey("skin0"));
  EXPECT_EQ(s->getInt("money"), 5);
  EXPECT_TRUE(s->flush());
}

TEST_F(StoreTest, GarbageFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::string garbage(5000, '\0');
  // The formula gives repeatable bytes without a stored sample: i = 0 gives 13, i = 1 gives 7932 &
  // 0xff = 252. The start therefore differs from the text that begins an SQLite database.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) & 0xff);
  writeFile(dbFile(), garbage);
  log::memory().clear();
  {
    auto s = open();
    EXPECT_TRUE(s->persistent());
    EXPECT_FALSE(s->hasKey("money"));
    EXPECT_EQ(s->getInt("money"), 0);
    EXPECT_TRUE(s->setInt("money", 3));
  }
  auto aside = filesStartingWith("empina.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  // The copy must match byte for byte, so the damaged file has been moved or copied without being
  // altered.
  EXPECT_EQ(readFile(aside[0]), garbage);
  // One error line names both the file and where it went.
  bool named = false;
  // Both paths must appear in the same error line; two separate lines holding one each do not
  // count.
  for (auto& line : log::memory().lines())
    if (line.level == log::Level::Error && line.text.find(dbFile().string()) != std::string::npos &&
        line.text.find(aside[0].string()) != std::string::npos)
      named = true;
  EXPECT_TRUE(named);
  // The fresh store is a real one.
  EXPECT_EQ(open()->getInt("money"), 3);
}

TEST_F(StoreTest, DamagedHeaderAndForeignTablesAreKeptAsideToo) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
  };
  const Case cases[] = {
      {"header overwritten",
       [&](const std::filesystem::path& f) {
         std::string bytes = readFile(f);
         // An SQLite database header takes up the first 100 bytes, so this destroys the header and
         // leaves the pages after it.
         for (size_t i = 0; i < 100 && i < bytes.size(); ++i) bytes[i] = 'X';
         writeFile(f, bytes);
       }},
      {"truncated to a partial header", [&](const std::filesystem::path& f) { writeFile(f, readFile(f).substr(0, 37)); }},
      {"a table of the same name but another shape",
       [&](const std::filesystem::path& f) { tamper(f, "DROP TABLE kv; CREATE TABLE kv(a, b)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The prefix also matches the set-aside copies, so the check at the end of the loop cannot be
    // satisfied by a copy from the previous case.
    for (auto& p : filesStartingWith("empina.db")) std::filesystem::remove(p);
    {
      auto s = open();
      s->setInt("money", 10);
    }
    // The inner scope has closed the store by now, so the damage is done to a finished file and
    // the next open has to discover it.
    c.damage(dbFile());
    auto s = open();
    EXPECT_EQ(s->getInt("money"), 0);
    EXPECT_TRUE(s->setInt("money", 11));
    EXPECT_EQ(s->getInt("money"), 11);
    EXPECT_FALSE(filesStartingWith("empina.db.corrupt-").empty());
  }
}

TEST_F(StoreTest, EditedRowsWithTheWrongStorageReadAsAbsentWithALogLine) {
  {
    auto s = open();
    s->setInt("money", 1);
    s->setFloat("vol", 1.0f);
  }
  // The edits put text where an int was, a negative integer where a float was, an integer beyond
  // 32 bits, and a row with type number 7. The file remains a valid database with the right table,
  // so the faults show up when single rows are read.
  tamper(dbFile(),
         "UPDATE kv SET value = 'lots' WHERE key = 'money';"
         "UPDATE kv SET value = -5 WHERE key = 'vol';"
         "INSERT INTO kv VALUES('big', 0, 99999999999);"
         "INSERT INTO kv VALUES('odd', 7, 1);");
  log::memory().clear();
  auto s = open();
  EXPECT_EQ(s->getInt("money", 4), 4);
  EXPECT_EQ(s->getFloat("vol", 0.5f), 0.5f);
  EXPECT_EQ(s->getInt("big"), 0);
  EXPECT_EQ(s->getInt("odd"), 0);
  // hasKey reports that the row exists even though its value cannot be read, so the two answers
  // may differ for one key.
  EXPECT_TRUE(s->hasKey("odd"));
  EXPECT_TRUE(log::memory().contains("'money' is malformed"));
  EXPECT_TRUE(log::memory().contains("'big' is malformed"));
}

TEST_F(StoreTest, UnusableFolderFallsBackToMemoryWithoutTouchingAnything) {
  writeFile(dir / "plain-file", "x");
  log::memory().clear();
  // "plain-file" is a regular file, so no folder can be made beneath it, whatever rights the
  // process has.
  auto s = Store::openInDir(dir / "plain-file" / "sub");
  EXPECT_FALSE(s->persistent());
  EXPECT_TRUE(s->setInt("money", 2));
  EXPECT_EQ(s->getInt("money"), 2);
  EXPECT_TRUE(log::memory().contains("in memory only"));
  // The obstacle must survive the failed open; replacing it with a folder would destroy the user's
  // file.
  EXPECT_EQ(readFile(dir / "plain-file"), "x");
}

TEST_F(StoreTest, OpenMakesMissingFolders) {
  auto s = Store::openInDir(dir / "a" / "b");
  EXPECT_TRUE(s->persistent());
  EXPECT_TRUE(s->setInt("k", 1));
  EXPECT_TRUE(std::filesystem::exists(dir / "a" / "b" / "empina.db"));
}

TEST(StoreDataDir, FollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate the pointers getenv returned. Below, the
  // old pointers are only tested for null, to tell an unset variable from an empty one.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/rider", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(Store::defaultDataDir(), std::filesystem::path("/data/xdg/empina"));
  // A relative XDG path is ignored, as the XDG specification asks, so the result falls back to the
  // folder under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Store::defaultDataDir(), std::filesystem::path("/home/rider/.local/share/empina"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Store::defaultDataDir(), std::filesystem::path("/home/rider/.local/share/empina"));
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}
