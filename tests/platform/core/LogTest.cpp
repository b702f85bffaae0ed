/*
 * Checks what the in-memory log sink keeps, and the parsing of level names. The sink, its capacity
 * and the log level are shared by the whole process, so the sink tests clear it first and put back
 * the settings they change.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"

using namespace platform;

TEST(Log, MemorySinkKeepsLinesWithTheirLevel) {
  log::memory().clear();
  log::game("saiu");
  log::error("disk {} full", 3);
  auto lines = log::memory().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "saiu");
  EXPECT_EQ(lines[0].level, log::Level::Info);
  EXPECT_EQ(lines[1].text, "disk 3 full");
  EXPECT_EQ(lines[1].level, log::Level::Error);
  EXPECT_EQ(log::memory().count("saiu"), 1);
}

TEST(Log, MemorySinkIsCappedNotUnbounded) {
  log::memory().clear();
  // The sink still receives lines at level Off, as the last check shows.
  log::setLevel(log::Level::Off);
  for (int i = 0; i < 50000; ++i) log::info("line {}", i);
  log::setLevel(log::Level::Info);
  auto lines = log::memory().lines();
  EXPECT_LE(lines.size(), 20000u);
  EXPECT_EQ(lines.back().text, "line 49999");
}

// The game keeps no lines (it reads none back); a smaller capacity keeps the newest.
TEST(Log, MemorySinkCapacityKeepsTheNewestOrNone) {
  log::memory().clear();
  for (int i = 0; i < 10; ++i) log::info("line {}", i);
  log::memory().setCapacity(4);
  ASSERT_EQ(log::memory().lines().size(), 4u);
  EXPECT_EQ(log::memory().lines().front().text, "line 6");
  for (int i = 10; i < 13; ++i) log::info("line {}", i);
  EXPECT_LE(log::memory().lines().size(), 4u);
  EXPECT_EQ(log::memory().lines().back().text, "line 12");
  log::memory().setCapacity(0);
  log::info("gone");
  EXPECT_TRUE(log::memory().lines().empty());
  // Without this, later tests in the same process would find a sink that keeps nothing.
  log::memory().setCapacity(20000);
  log::info("kept");
  EXPECT_EQ(log::memory().count("kept"), 1);
}

TEST(Log, ParsesLevelNames) {
  log::Level l{};
  EXPECT_TRUE(log::parseLevel("warn", l));
  EXPECT_EQ(l, log::Level::Warn);
  EXPECT_FALSE(log::parseLevel("loud", l));
}
