/*
 * Runs the real executable with chosen options and judges it from outside, by exit status, printed
 * text and the files it leaves. Status 2 is expected for refused options or input, 1 for a
 * screenshot that fails while being saved, and 0 for a run that finished. Apart from the help
 * test, the runs keep their data in the fixture's scratch folder, so no test sees another's store.
 */
#include "cli/CliFixture.hpp"

#include <cstdlib>

using namespace cli_test;

TEST_F(Cli, BadOptionsExitWithStatusTwoAndOneClearLine) {
  struct Case {
    const char* args;
    const char* mentions;
  };
  // The value 1e-50 is above zero as written but rounds to 0 in a float, so it has to fall to the
  // range check. /dev/zero never reaches an end, so it must be refused by its kind before it is
  // read.
  const Case cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--headless --seconds", "--seconds needs a value"},
      {"--headless --frames -3", "--frames needs a whole number"},
      {"--headless --scene NoSuchScene --frames 1", "unknown scene 'NoSuchScene'"},
      {"--headless --dt 1e-50 --frames 1", "--dt needs a frame time from 0.001 to 1 seconds"},
      {"--headless --screenshot x.png --at 1", "--screenshot needs a window"},
      {"--screenshot /nonexistent-empina-dir/x.png --at 0.1", "the folder /nonexistent-empina-dir does not exist"},
      {"--headless --frames 1 --input /dev/zero", "/dev/zero: the input script is not a regular file"},
      {"--headless --frames 1 --input /tmp", "/tmp: the input script is a folder, not a file"},
      {"--headless --frames 1 --telemetry /nonexistent-empina-dir/ride.csv", "the folder /nonexistent-empina-dir does not exist"},
      {"--headless --frames 1 --telemetry /tmp", "--telemetry /tmp: is a folder, not a file"},
  };
  for (const Case& c : cases) {
    // dataDir() begins with a space and follows directly. In the case ending in --seconds the next
    // word is therefore --data-dir, which must not be taken as the missing value.
    GameRun r = runGame(std::string(c.args) + dataDir());
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(Cli, MalformedInputFileStopsBeforeTheRunWithFileAndLine) {
  write("bad.jsonl", "{\"t\": 0.0, \"key\": \"Up\", \"down\": true}\n{\"t\": \"soon\", \"key\": \"Up\"}\n");
  GameRun r = runGame("--headless --scene PistaTeste --frames 5 --input '" + path("bad.jsonl") + "'" + dataDir());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("bad.jsonl:2"), std::string::npos) << r.output;
}

TEST_F(Cli, HelpPrintsTheOptions) {
  GameRun r = runGame("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("--telemetry"), std::string::npos);
}

TEST_F(Cli, HeadlessRideStopsAtItsTimeLimitAndWritesTelemetry) {
  write("ride.jsonl", "{\"t\": 0.2, \"key\": \"Up\", \"down\": true}\n");
  GameRun r = runGame("--headless --scene PistaTeste --seconds 3 --input '" + path("ride.jsonl") + "' --telemetry '" +
                  path("ride.csv") + "'" + dataDir());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string csv = readFile(path("ride.csv"));
  std::istringstream lines(csv);
  std::string header, row, last;
  std::getline(lines, header);
  // Column order matters beyond this check: z is read below as the fourth column, and lastSpeed in
  // the shell tests skips seven columns to reach currentSpeed.
  EXPECT_EQ(header,
            "t,x,y,z,pitch,yaw,roll,currentSpeed,computedGear,currentGear,gearRatio,isAirborne,stuntMode,"
            "wheeliePower,frontWheelHeight,rearWheelHeight,customSteerAxis,customLeanAxis,customAccelerationAxis,"
            "rawCustomAccelerationAxis,onBike,dislodged");
  int rows = 0;
  while (std::getline(lines, row))
    if (!row.empty()) {
      ++rows;
      last = row;
    }
  // One row per 0.02 s physics step for 3 s.
  EXPECT_NEAR(rows, 150, 1);
  // The throttle moved the bike forward along +Z.
  std::istringstream cols(last);
  std::string t, x, y, z;
  std::getline(cols, t, ',');
  std::getline(cols, x, ',');
  std::getline(cols, y, ',');
  std::getline(cols, z, ',');
  // The key goes down at 0.2 s and is not released, so about 2.8 s of throttle lie behind this
  // last row.
  EXPECT_GT(std::stod(z), 3.0) << last;
}

TEST_F(Cli, RecordingReplaysToTheSameTelemetryBitForBit) {
  // Left is pressed and released while Up is held, and Down is still held when the run ends, so
  // the recording has to keep overlapping keys and one without a release.
  write("ride.jsonl",
        "{\"t\": 0.1, \"key\": \"Up\", \"down\": true}\n"
        "{\"t\": 1.5, \"key\": \"Left\", \"down\": true}\n"
        "{\"t\": 1.9, \"key\": \"Left\", \"down\": false}\n"
        "{\"t\": 2.6, \"key\": \"Up\", \"down\": false}\n"
        "{\"t\": 2.7, \"key\": \"Down\", \"down\": true}\n");
  // Both runs share these options, so they differ only in where the input comes from and in the
  // recording.
  std::string common = " --headless --scene PistaTeste --seconds 4" + dataDir();
  GameRun first = runGame("--input '" + path("ride.jsonl") + "' --record '" + path("rec.jsonl") + "' --telemetry '" +
                      path("a.csv") + "'" + common);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  GameRun replay = runGame("--input '" + path("rec.jsonl") + "' --telemetry '" + path("b.csv") + "'" + common);
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  std::string a = readFile(path("a.csv")), b = readFile(path("b.csv"));
  // Two empty files would compare equal, so the size is checked first.
  ASSERT_GT(a.size(), 1000u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both telemetry files in full.
  EXPECT_TRUE(a == b) << "replaying the recording changed the telemetry";
}

TEST_F(Cli, ScreenshotUnderTheOffscreenDriverWritesAPng) {
  // There is no --headless here because a screenshot needs a window.
  GameRun r = runGame("--scene demo --screenshot '" + path("shot.png") + "' --at 0.2" + dataDir());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string png = readFile(path("shot.png"));
  ASSERT_GT(png.size(), 1000u);
  // A PNG starts with one non-text byte and then these three letters, hence the offset of 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(Cli, AStoreThatCannotBeOpenedLeavesItAloneAndWarnsOnScreen) {
  // A folder under the store's file name cannot be opened as a file, whatever rights the test runs
  // with.
  fs::create_directories(path("data/empina.db"));
  GameRun r = runGame("--headless --scene PistaTeste --frames 5" + dataDir());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("On screen: Atenção: o progresso não está sendo salvo"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_directory(path("data/empina.db")));
  // The folder must also not have been set aside under a new name, which is how a damaged store
  // would show here.
  for (const auto& e : fs::directory_iterator(path("data")))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

TEST_F(Cli, AScreenshotThatCannotBeWrittenEndsWithAnError) {
  fs::create_directories(path("taken"));
  // A folder as target can be seen from the path alone, so it is refused with status 2, unlike the
  // locked file below, which gives 1.
  GameRun folder = runGame("--scene demo --screenshot '" + path("taken") + "' --at 0.1" + dataDir());
  EXPECT_EQ(folder.exitCode, 2) << folder.output;
  EXPECT_NE(folder.output.find("is a folder, not a file"), std::string::npos) << folder.output;
  // A file where the PNG goes that may not be replaced: found only when the frame is saved.
  // Root ignores permission bits, so it gets an immutable file instead.
  write("locked.png", "x");
  fs::permissions(path("locked.png"), fs::perms::owner_read);
  const bool root = ::geteuid() == 0;
  // chattr runs only for root. A status other than 0 covers both a missing tool and a file system
  // without the flag, and then the test is skipped.
  if (root && system(("chattr +i '" + path("locked.png") + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "running as root where chattr +i is not possible: no file the game may not write";
  GameRun locked = runGame("--scene demo --screenshot '" + path("locked.png") + "' --at 0.1" + dataDir());
  if (root) {
    // The flag has to come off before TearDown, because remove_all cannot delete an immutable file
    // and would throw.
    EXPECT_EQ(system(("chattr -i '" + path("locked.png") + "'").c_str()), 0);
  }
  EXPECT_EQ(locked.exitCode, 1) << locked.output;
  EXPECT_NE(locked.output.find("the screenshot " + path("locked.png") + " could not be written"), std::string::npos)
      << locked.output;
}

// Without a sound card the sound library's probe used to print its failures on the console.
TEST_F(Cli, NoSoundCardLeavesTheConsoleFreeOfDriverNoise) {
  const char* set = std::getenv("ALSOFT_DRIVERS");
  // The text is copied because the pointer from getenv may no longer be valid once the variable is
  // unset.
  const std::string kept = set ? set : "";
  unsetenv("ALSOFT_DRIVERS");  // probe the real back-ends, as a player's launch does
  GameRun r = runGame("--scene PistaTeste --frames 3" + dataDir());
  // This comes before the first ASSERT, which would leave the test and keep the variable unset for
  // later tests in this process.
  if (set) setenv("ALSOFT_DRIVERS", kept.c_str(), 1);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
}

// The sound device is opened once the first frame is on screen; the test track's engine,
// started in its first frame, is heard from then on.
TEST_F(Cli, SoundsOfTheFirstFrameReachTheDeviceOpenedAfterIt) {
  GameRun r = runGame("--scene PistaTeste --seconds 1 --log-level debug" + dataDir());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const size_t shown = r.output.find("Start-up: first frame shown");
  const size_t opened = r.output.find("Audio: output '");
  ASSERT_NE(shown, std::string::npos) << r.output;
  ASSERT_NE(opened, std::string::npos) << r.output;
  EXPECT_LT(shown, opened) << r.output;
  // The search starts at the opening line, so a message printed before the device was opened does
  // not count.
  EXPECT_NE(r.output.find("started before the output was open go on there", opened), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("runs silent"), std::string::npos) << r.output;
}

// An installed game (bin/empina beside share/empina/assets) reads its own data, not the
// source tree's.
TEST_F(Cli, AnInstalledCopyFindsTheDataBesideIt) {
  const fs::path prefix = dir_ / "prefix";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "empina");
  fs::copy_file(EMPINA_EXE, prefix / "bin" / "empina");
  fs::permissions(prefix / "bin" / "empina", fs::perms::owner_all);
  const char* assets = std::getenv("EMPINA_ASSETS");
  ASSERT_TRUE(assets) << "the tests run with EMPINA_ASSETS set";
  fs::copy(assets, prefix / "share" / "empina" / "assets", fs::copy_options::recursive);
  // The command is built by hand because runGame always starts EMPINA_EXE. env -u drops the
  // variable for the child alone, so the copy has to find its assets from its own place.
  const std::string cmd = "env -u EMPINA_ASSETS '" + (prefix / "bin" / "empina").string() +
                          "' --headless --scene PistaTeste --frames 2" + dataDir() + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // A result of 0 means a normal end with status 0; a death by signal gives another value.
  EXPECT_EQ(pclose(p), 0) << out;
  EXPECT_NE(out.find("built from " + (prefix / "share" / "empina" / "assets").string()), std::string::npos) << out;
}
