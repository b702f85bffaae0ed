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
  log::setLevel(log::Level::Off);
  for (int i = 0; i < 50000; ++i) log::info("line {}", i);
  log::setLevel(log::Level::Info);
  auto lines = log::memory().lines();
  EXPECT_LE(lines.size(), 20000u);
  EXPECT_EQ(lines.back().text, "line 49999");
}

TEST(Log, ParsesLevelNames) {
  log::Level l{};
  EXPECT_TRUE(log::parseLevel("warn", l));
  EXPECT_EQ(l, log::Level::Warn);
  EXPECT_FALSE(log::parseLevel("loud", l));
}
