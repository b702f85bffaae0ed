/*
 * Checks the typed key layer that sits between the game and its store. A read gives the stored
 * value when its type fits, and otherwise the absent value that belongs to the key, with a warning
 * if something unusable was stored. The tests go from an empty store to key spelling, restarts,
 * values of the wrong type and out-of-range numbers, and end with no store at all. Those that look
 * for warnings read them from the log in memory, which is cleared where an older line could
 * mislead.
 */
#include <gtest/gtest.h>

#include "shell/PersistentKeys.hpp"
#include "shell/ShellFixture.hpp"

namespace shell_test {
namespace {

using Type = keys::Entry::Type;

TEST_F(ShellTest, FreshStoreReadsEveryKeyAsAbsent) {
  PersistentState s = state();
  // Rebuilds a typed key from each registry entry, so a key added to the registry is covered here
  // without a change to the test.
  for (const keys::Entry& e : keys::registry()) {
    SCOPED_TRACE(e.name);
    switch (e.type) {
      case Type::Int: EXPECT_EQ(s.read(keys::Int{e.name, e.absentInt}), e.absentInt); break;
      case Type::Float: EXPECT_EQ(s.read(keys::Float{e.name, e.absentFloat}), e.absentFloat); break;
      case Type::String: EXPECT_EQ(s.read(keys::String{e.name, e.absentString}), e.absentString); break;
    }
  }
  // Absent is not the same as zero: -1 and 42 have to come back here, so callers can tell a
  // missing value from a stored 0.
  EXPECT_EQ(s.read(keys::npa), -1);
  EXPECT_EQ(s.read(keys::GameLanguage), 42);
  EXPECT_EQ(s.read(keys::skin, 3), "");
  EXPECT_EQ(s.read(keys::IdUnlock, 0), 0);
  EXPECT_FALSE(s.has(keys::colour("pintura")));
}

// These strings are the save format. Changing one would make existing saves read as absent under
// the new name.
TEST_F(ShellTest, KeyNamesAreSpelledAsSavedGamesHoldThem) {
  EXPECT_EQ(keys::skin(0), "skin0");
  EXPECT_EQ(keys::skin(12), "skin12");
  EXPECT_EQ(keys::IdUnlock(3), "IdUnlock3");
  EXPECT_STREQ(keys::IdUnlockLength.name, "IdUnlock.Length");
  EXPECT_EQ(keys::colour("pintura"), "FCP_sc_pintura");
  // Every fixed key is listed once.
  std::set<std::string> seen;
  // insert() reports false in second for a name already in the set, so a key registered twice
  // fails with its name.
  for (const keys::Entry& e : keys::registry()) EXPECT_TRUE(seen.insert(e.name).second) << e.name;
  EXPECT_TRUE(seen.count("idselectController") && seen.count("IdBike") && seen.count("EngineVolume"));
}

TEST_F(ShellTest, WritesAreStoredAtOnceAndSurviveARestart) {
  {
    // The inner scope ends this PersistentState before restart() replaces the store beneath it.
    PersistentState s = state();
    s.write(keys::IdBike, 3);
    s.write(keys::skin, 2, keys::kSkinBought);
    s.write(keys::EngineVolume, 0.74f);
    s.write(keys::FirstRun, "True");
  }
  restart();
  PersistentState s = state();
  EXPECT_EQ(s.read(keys::IdBike), 3);
  EXPECT_EQ(s.read(keys::skin, 2), "active");
  // The comparison allows for float rounding, as 0.74 has no exact binary form.
  EXPECT_FLOAT_EQ(s.read(keys::EngineVolume), 0.74f);
  EXPECT_EQ(s.read(keys::FirstRun), "True");
  s.deleteAll();
  EXPECT_EQ(s.read(keys::IdBike), 0);
  EXPECT_EQ(s.read(keys::npa), -1);
}

// Values another build (or another program) left under our keys.
TEST_F(ShellTest, ForeignValuesReadAsAbsentWithAWarning) {
  // Each line stores a type other than the one the key expects: text for an int, an int for text,
  // a float for an int and an int for a float.
  store->setString("IdBike", "três");
  store->setInt("FirstRun", 1);
  store->setFloat("npa", 2.5f);
  store->setInt("EngineVolume", 7);
  PersistentState s = state();
  EXPECT_EQ(s.read(keys::IdBike), 0);
  EXPECT_TRUE(logged("'IdBike' is not an integer"));
  EXPECT_EQ(s.read(keys::FirstRun), "");
  EXPECT_TRUE(logged("'FirstRun' is not a string"));
  EXPECT_EQ(s.read(keys::npa), -1);
  // The stored int 7 is not converted to 7.0, so the key's absent value is returned.
  EXPECT_EQ(s.read(keys::EngineVolume), 0.0f);
  EXPECT_TRUE(logged("'EngineVolume' is not a float"));
  // A stored value equal to the absent one is no fault.
  platform::log::memory().clear();
  // The result 0 looks the same whether the key is stored or missing, so what matters here is that
  // no warning appears.
  store->setInt("IdMochilas", 0);
  EXPECT_EQ(s.read(keys::IdMochilas), 0);
  EXPECT_FALSE(logged("is not"));
}

TEST_F(ShellTest, CheckedReadersClampWhatAListOrABalanceCannotTake) {
  struct Case {
    int stored;
    int count;
    int expected;
    bool warns;
  };
  // For 5 entries the valid range is 0 to 4: 4 is kept, while 5 and -1 become 0 with a warning. A
  // stored 0 is valid and must not warn.
  for (const Case& c : {Case{2, 5, 2, false}, Case{4, 5, 4, false}, Case{5, 5, 0, true}, Case{-1, 5, 0, true},
                        Case{1000000, 3, 0, true}, Case{0, 0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.stored << " of " << c.count);
    // Needed because warns is also checked for false, and a warning from an earlier case would
    // break that.
    platform::log::memory().clear();
    store->setInt("IdCapacetes", c.stored);
    EXPECT_EQ(state().readIndex(keys::IdCapacetes, c.count), c.expected);
    EXPECT_EQ(logged("'IdCapacetes'"), c.warns);
  }
  store->setInt("money", -250);
  EXPECT_EQ(state().readNonNegative(keys::money), 0);
  EXPECT_TRUE(logged("'money' = -250 is negative"));
}

// With a null store the object stays usable: the write of 10 is dropped and money reads as its
// absent value 0.
TEST(PersistentStateWithoutStore, ReadsAbsentAndDropsWrites) {
  PersistentState s(static_cast<platform::Store*>(nullptr));
  s.write(keys::money, 10);
  EXPECT_EQ(s.read(keys::money), 0);
  EXPECT_EQ(s.read(keys::npa), -1);
  EXPECT_FALSE(s.has("money"));
}

}  // namespace
}  // namespace shell_test
