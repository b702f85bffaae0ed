/*
 * Checks how command-line arguments become options or an error text. Each case hands a list of
 * arguments to the parser and reads either `options` or `error`, where an empty error means the
 * line was accepted. Beyond the form of single values, the tests cover number ranges and
 * combinations that contradict each other, such as a screenshot time after the end of the run.
 * Errors are matched by a part of their text, so rewording a message in the parser can break cases
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/CommandLine.hpp"

using platform::CommandLine;

namespace {

// The list starts with the first option; no program name goes in front.
CommandLine parse(std::vector<std::string> args) { return CommandLine::parse(args); }

TEST(CommandLine, ReadsEveryOption) {
  CommandLine cl = parse({"--scene", "PistaTeste", "--seconds", "12.5", "--dt", "0.01", "--input",
                          "in.jsonl", "--record", "out.jsonl", "--telemetry", "ride.csv", "--screenshot", "s.png",
                          "--at", "3", "--data-dir", "/tmp/x", "--log-level", "debug", "--gles",
                          "--no-touch-controls", "--width", "800", "--height=600", "--fullscreen",
                          "--quality", "2", "--frame-times", "f.csv", "--uncapped", "--dev"});
  // Stops the test on an error, since the options below would then mean little. `--height=600`
  // also shows that both ways of giving a value can be mixed on one line.
  ASSERT_EQ(cl.error, "");
  const auto& o = cl.options;
  EXPECT_EQ(o.scene, "PistaTeste");
  EXPECT_FALSE(o.headless);
  // Parsed on its own, because the line above asks for a screenshot, which is refused without a
  // window.
  EXPECT_TRUE(parse({"--headless", "--frames", "3"}).options.headless);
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
  // Both limits are optionals, so "not given" stays distinct from any number.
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
  // "nan" and "inf" are worth their own cases because the standard number parsers accept them as
  // numbers. Seconds and frames exclude each other since each sets the length of the run.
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

// Each numeric option is checked in the unit and type it is used in, against a sane range.
TEST(CommandLine, NumericOptionsStayInTheirRanges) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;  // empty: accepted
  };
  // 1e-50 and 1e300 are positive as doubles, but as floats they become 0 and infinity, so a check
  // for "positive" alone would let them through. The frame count of twenty nines does not fit 64
  // bits, and the height of eleven nines does not fit 32. Limits are accepted themselves: 0.001
  // and 1 for `--dt`, 86400 for `--seconds`, 100000000 for `--frames`, 8192 for the sizes.
  const Case cases[] = {
      {{"--dt", "1e-50"}, "--dt needs a frame time from 0.001 to 1 seconds, got '1e-50'"},
      {{"--dt", "1e300"}, "--dt needs a frame time from 0.001 to 1 seconds"},
      {{"--dt", "0.0009"}, "--dt needs a frame time"},
      {{"--dt", "1.5"}, "--dt needs a frame time"},
      {{"--dt", "0.001"}, ""},
      {{"--dt", "1"}, ""},
      {{"--seconds", "1e300"}, "--seconds needs a game time from 0 to 86400 seconds"},
      {{"--seconds", "86400"}, ""},
      {{"--at", "1e300", "--screenshot", "s.png"}, "--at needs a game time"},
      {{"--at", "-0.5"}, "--at needs a positive number"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number of 1 to 100000000"},
      {{"--frames", "100000001"}, "--frames needs a whole number"},
      {{"--frames", "100000000"}, ""},
      {{"--width", "8193"}, "--width needs a width in pixels of 64 to 8192"},
      {{"--height", "99999999999"}, "--height needs a height in pixels of 64 to 8192"},
      {{"--height", "63"}, "--height needs a height"},
      {{"--width", "8192", "--height", "8192"}, ""},
  };
  for (const Case& c : cases) {
    CommandLine cl = parse(c.args);
    if (c.mentions.empty())
      EXPECT_EQ(cl.error, "") << c.args[0] << " " << c.args[1];
    else
      EXPECT_NE(cl.error.find(c.mentions), std::string::npos) << c.args[0] << " " << c.args[1] << " error=" << cl.error;
  }
  // The smallest accepted frame time must also arrive unchanged in the options.
  EXPECT_FLOAT_EQ(parse({"--dt", "0.001"}).options.fixedFrameTime, 0.001f);
}

TEST(CommandLine, AScreenshotThatCouldNeverBeTakenIsRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;  // empty: accepted
  };
  // The end of the run is either the seconds given or frames times frame time, 100 x 0.02 = 2 s. A
  // time equal to the end is accepted, and with no end given there is nothing to compare against.
  // The second headless case has a time well inside its run, so the missing window alone is what
  // refuses it.
  const Case cases[] = {
      {{"--headless", "--screenshot", "x.png", "--at", "1"}, "--screenshot needs a window"},
      {{"--headless", "--screenshot", "x.png", "--at", "1", "--seconds", "2"}, "--screenshot needs a window"},
      {{"--screenshot", "x.png", "--at", "3", "--seconds", "2"}, "--at 3 lies after the end of the run (2 s)"},
      {{"--screenshot", "x.png", "--at", "3", "--frames", "100", "--dt", "0.02"}, "lies after the end of the run (2 s)"},
      {{"--screenshot", "x.png", "--at", "2", "--seconds", "2"}, ""},
      {{"--screenshot", "x.png", "--at", "1"}, ""},
  };
  for (const Case& c : cases) {
    CommandLine cl = parse(c.args);
    if (c.mentions.empty())
      EXPECT_EQ(cl.error, "");
    else
      EXPECT_NE(cl.error.find(c.mentions), std::string::npos) << "error=" << cl.error;
  }
}

TEST(CommandLine, HelpStopsReading) {
  // The unknown option after `--help` would be an error if it were read.
  CommandLine cl = parse({"--help", "--bogus"});
  EXPECT_TRUE(cl.helpRequested);
  EXPECT_EQ(cl.error, "");
  EXPECT_NE(std::string(CommandLine::usage()).find("--telemetry"), std::string::npos);
}

TEST(CommandLine, InlineValuesWork) {
  CommandLine cl = parse({"--frames=30", "--scene=demo"});
  ASSERT_EQ(cl.error, "");
  // Reading the optional is fine here because the empty error was asserted first and `--frames=30`
  // sets it.
  EXPECT_EQ(*cl.options.frames, 30);
  EXPECT_EQ(cl.options.scene, "demo");
}

}  // namespace
