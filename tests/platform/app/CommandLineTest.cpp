#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/CommandLine.hpp"

using platform::CommandLine;

namespace {

CommandLine parse(std::vector<std::string> args) { return CommandLine::parse(args); }

TEST(CommandLine, ReadsEveryOption) {
  CommandLine cl = parse({"--scene", "PistaTeste", "--headless", "--seconds", "12.5", "--dt", "0.01", "--input",
                          "in.jsonl", "--record", "out.jsonl", "--telemetry", "ride.csv", "--screenshot", "s.png",
                          "--at", "3", "--data-dir", "/tmp/x", "--log-level", "debug", "--gles",
                          "--no-touch-controls", "--width", "800", "--height=600", "--fullscreen",
                          "--quality", "2", "--frame-times", "f.csv", "--uncapped", "--dev"});
  ASSERT_EQ(cl.error, "");
  const auto& o = cl.options;
  EXPECT_EQ(o.scene, "PistaTeste");
  EXPECT_TRUE(o.headless);
  ASSERT_TRUE(o.seconds.has_value());
  EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
  EXPECT_FLOAT_EQ(o.fixedFrameTime, 0.01f);
  EXPECT_EQ(o.inputFile, "in.jsonl");
  EXPECT_EQ(o.recordFile, "out.jsonl");
  EXPECT_EQ(o.telemetryFile, "ride.csv");
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_DOUBLE_EQ(o.screenshotAt, 3.0);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.logLevel, "debug");
  EXPECT_TRUE(o.gles);
  EXPECT_TRUE(o.noTouchControls);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.quality, 2);
  EXPECT_EQ(o.frameTimesFile, "f.csv");
  EXPECT_TRUE(o.uncapped);
  EXPECT_TRUE(o.dev);
}

TEST(CommandLine, DefaultsWithNoArguments) {
  CommandLine cl = parse({});
  EXPECT_EQ(cl.error, "");
  EXPECT_FALSE(cl.options.headless);
  EXPECT_FALSE(cl.options.seconds.has_value());
  EXPECT_FALSE(cl.options.frames.has_value());
  EXPECT_FLOAT_EQ(cl.options.fixedFrameTime, 0.02f);
  EXPECT_EQ(cl.options.scene, "");
}

TEST(CommandLine, BadArgumentsNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "abc"}, "--seconds needs a positive number"},
      {{"--seconds", "-1"}, "--seconds needs a positive number"},
      {{"--seconds", "0"}, "--seconds needs a positive number"},
      {{"--seconds", "nan"}, "--seconds needs a positive number"},
      {{"--seconds", "inf"}, "--seconds needs a positive number"},
      {{"--dt", "0"}, "--dt needs a positive number"},
      {{"--frames", "2.5"}, "--frames needs a whole number"},
      {{"--frames", "0"}, "--frames needs a whole number"},
      {{"--log-level", "loud"}, "--log-level must be"},
      {{"--width", "10"}, "--width needs a width"},
      {{"--quality", "6"}, "--quality needs a level of 0 to 5"},
      {{"--quality", "high"}, "--quality needs a level of 0 to 5"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--scene", ""}, "--scene needs a non-empty value"},
      {{"--seconds", "1", "--frames", "2"}, "cannot be used together"},
  };
  for (const Case& c : cases) {
    CommandLine cl = parse(c.args);
    EXPECT_NE(cl.error.find(c.mentions), std::string::npos) << "args[0]=" << c.args[0] << " error=" << cl.error;
  }
}

TEST(CommandLine, HelpStopsReading) {
  CommandLine cl = parse({"--help", "--bogus"});
  EXPECT_TRUE(cl.helpRequested);
  EXPECT_EQ(cl.error, "");
  EXPECT_NE(std::string(CommandLine::usage()).find("--telemetry"), std::string::npos);
}

TEST(CommandLine, InlineValuesWork) {
  CommandLine cl = parse({"--frames=30", "--scene=demo"});
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(*cl.options.frames, 30);
  EXPECT_EQ(cl.options.scene, "demo");
}

}  // namespace
