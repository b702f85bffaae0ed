/*
 * Plays through the menus without a window by feeding the executable timed finger taps and key
 * presses and reading the scene names it logs. A list of taps becomes a script of JSON lines
 * through script() and fingerLine(), is saved in the fixture's folder and passed as --input. What
 * the walk achieved is then read from the output, the telemetry and the store, which is opened
 * after the game has ended. The tap times and positions are fixed, so a change in menu layout or
 * loading time can make a tap miss.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliFixture.hpp"
#include "platform/store/Store.hpp"

using namespace cli_test;

namespace {

// A tap in a 1280 x 720 window: x, y across it from the top left, at unscaled game time t.
struct Tap {
  double t;
  // Fractions of the window, not pixels: (0.656, 0.639) lies near pixel (840, 460).
  double x, y;
};
constexpr Tap kAcceptConsent{1.3, 0.656, 0.639};
constexpr Tap kCloseWelcome{3.0, 0.5, 0.694};
constexpr Tap kMenuPlay{3.5, 0.5, 0.389};
constexpr Tap kMapPlay{5.2, 0.5, 0.741};

// Three decimals keep the time to a millisecond and x to about 1.3 pixels of 1280. A line is about
// 70 characters, well inside the buffer.
std::string fingerLine(double t, const char* phase, const Tap& at) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"t\": %.3f, \"finger\": 1, \"phase\": \"%s\", \"x\": %.3f, \"y\": %.3f}\n", t, phase,
                at.x, at.y);
  return buf;
}

// Each tap becomes a press and a release 0.05 s later. The tail is appended as it is, so the lines
// need not be in time order: in the long walk a key at 5.0 s follows a tap at 10.5 s.
std::string script(const std::vector<Tap>& taps, const std::string& tail = {}) {
  std::string s = "# fingers through the menus\n";
  for (const Tap& t : taps) s += fingerLine(t.t, "down", t) + fingerLine(t.t + 0.05, "up", t);
  return s + tail;
}

bool has(const GameRun& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// The last row's currentSpeed of a telemetry file (km/h), or -1.
double lastSpeed(const std::string& csv) {
  // Trailing line breaks are skipped, so the last row is found whether or not the file ends in
  // one.
  const size_t end = csv.find_last_not_of('\n');
  if (end == std::string::npos) return -1;
  const size_t start = csv.rfind('\n', end);
  std::string row = csv.substr(start == std::string::npos ? 0 : start + 1, end - start);
  // Seven cuts drop t, x, y, z, pitch, yaw and roll. stod then reads currentSpeed and stops at the
  // next comma.
  for (int field = 0; field < 7; ++field) row = row.substr(row.find(',') + 1);
  return std::stod(row);
}

}  // namespace

TEST_F(Cli, TheGameStartsInTheLoadingScene) {
  GameRun r = runGame("--headless --frames 1" + dataDir());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(has(r, "Scene 'Loading' loaded")) << r.output;
}

TEST_F(Cli, FirstCorruptAndOlderStoresAllReachTheMenu) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& data);
    const char* logs;  // a line the launch must log, or empty
  };
  const Case cases[] = {
      {"first launch", [](const fs::path&) {}, ""},
      {"corrupt store",
       [](const fs::path& data) {
         // The loop has just removed the data folder, so it has to be made before a file can go
         // in.
         fs::create_directories(data);
         std::ofstream(data / platform::Store::kFileName) << "definitely not a database, but the player's file";
       },
       "corrupt"},
      {"store of an older build",
       [](const fs::path& data) {
         // The store handle goes out of scope at the end of the lambda, before the game is started
         // on the same folder.
         auto store = platform::Store::openInDir(data);
         store->setString("Quality", "Alta");  // a type this build does not keep there
         store->setInt("IdMAPAS", 7);           // a map this build does not have
         store->setInt("GameLanguage", 99);
         store->setInt("npa", 5);
         store->setString("FirstRun", "yes");
         store->setFloat("HasOpened", 1.0f);
         store->setInt("ChaveAntiga", 3);
       },
       "IdMAPAS"},
  };
  for (const Case& c : cases) {
    // Each case starts without a data folder, so nothing saved by the case before it can help the
    // launch.
    fs::remove_all(path("data"));
    c.prepare(path("data"));
    write("walk.jsonl", script({kAcceptConsent, kCloseWelcome, kMenuPlay}));
    GameRun r = runGame("--headless --seconds 5 --input '" + path("walk.jsonl") + "'" + dataDir());
    EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
    EXPECT_TRUE(has(r, "Scene 'Menu' loaded")) << c.what << "\n" << r.output;
    EXPECT_TRUE(has(r, "Scene 'mapas' loaded")) << c.what << "\n" << r.output;
    if (*c.logs) {
      EXPECT_TRUE(has(r, c.logs)) << c.what << "\n" << r.output;
    }
  }
}

TEST_F(Cli, ScriptedWalkFromLaunchThroughGarageAndHelmetToRidingTheCity) {
  // Consent, the welcome popup, the garage (choose the bike, back key to the menu), the
  // helmets (the next one, choose, play), the menu's ride button, the city's ride button.
  const std::vector<Tap> taps = {kAcceptConsent,     kCloseWelcome,      {3.5, 0.125, 0.620}, {4.5, 0.828, 0.701},
                                 {6.0, 0.3125, 0.620}, {7.0, 0.927, 0.444}, {7.5, 0.172, 0.861}, {8.0, 0.828, 0.861},
                                 {9.0, 0.5, 0.389},   {10.5, 0.5, 0.741}};
  // Escape at 5.0 s falls between the garage tap at 4.5 s and the helmet tap at 6.0 s. Up at 11.5
  // s leaves 3.5 s of throttle before the run ends.
  write("walk.jsonl", script(taps, "{\"t\": 5.0, \"key\": \"Escape\", \"down\": true}\n"
                                   "{\"t\": 5.05, \"key\": \"Escape\", \"down\": false}\n"
                                   "{\"t\": 11.5, \"key\": \"Up\", \"down\": true}\n"));
  GameRun r = runGame("--headless --seconds 15 --input '" + path("walk.jsonl") + "' --telemetry '" +
                      path("ride.csv") + "'" + dataDir());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  size_t at = 0;
  // Each search goes on from just past the last match, so the three Menu entries need three
  // separate log lines and the scenes must load in this order.
  for (const char* scene : {"Loading", "Menu", "garagem", "Menu", "capacetes", "Menu", "mapas", "CenaCITY"}) {
    at = r.output.find(std::string("Scene '") + scene + "' loaded", at);
    ASSERT_NE(at, std::string::npos) << "the walk did not reach " << scene << " in order\n" << r.output;
    ++at;
  }
  EXPECT_TRUE(has(r, "Back to 'Menu'"));
  EXPECT_GT(lastSpeed(readFile(path("ride.csv"))), 10.0) << "the bike rides off under throttle";
  auto store = platform::Store::openInDir(path("data"));
  // A default of -1 makes a key that was never saved fail, where a default of 0 would look like
  // the expected value.
  EXPECT_EQ(store->getInt("npa", -1), 0);
  EXPECT_EQ(store->getInt("HasOpened"), 1);
  EXPECT_EQ(store->getInt("IdBike", -1), 0);
  EXPECT_EQ(store->getInt("IdCapacetes", -1), 1) << "the second helmet was chosen";
  EXPECT_EQ(store->getInt("IdMAPAS", -1), 0);
  EXPECT_EQ(store->getString("FirstRun"), "True");
}
