// The data folder on a small file system of its own, which the test makes read-only or fills:
// the game must start and run with the saved game left as it is and a warning on screen.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

#include "cli/CliFixture.hpp"
#include "platform/store/Store.hpp"

using namespace cli_test;

namespace {

class CliDataDisk : public Cli {
 protected:
  void TearDown() override {
    if (mounted_) umount2(path("data").c_str(), MNT_DETACH);
    Cli::TearDown();
  }
  bool mountData(std::string& why) {
    fs::create_directories(path("data"));
    if (mount("tmpfs", path("data").c_str(), "tmpfs", 0, "size=1024k,mode=0777") != 0) {
      why = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + "); needs root or CAP_SYS_ADMIN";
      return false;
    }
    mounted_ = true;
    return true;
  }
  bool remount(bool readOnly) {
    return mount("tmpfs", path("data").c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
  }
  void fill() {
    std::ofstream f(path("data/filler"), std::ios::binary);
    const std::string chunk(4096, 'f');
    while (f.write(chunk.data(), chunk.size()) && f.flush()) {
    }
  }
  // Fills the file system but for `leaveBytes`.
  void fillBut(uint64_t leaveBytes) {
    struct statvfs st{};
    ASSERT_EQ(statvfs(path("data").c_str(), &st), 0);
    const uint64_t free = uint64_t(st.f_bavail) * st.f_frsize;
    ASSERT_GT(free, leaveBytes);
    std::ofstream f(path("data/filler"), std::ios::binary);
    const std::string bytes(free - leaveBytes, 'f');
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Starts the game once so that the data folder holds a real saved game; returns its bytes.
  std::string makeSave() {
    GameRun first = runGame("--headless --scene PistaTeste --frames 2" + dataDir());
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(fs::exists(path("data/empina.db"))) << first.output;
    return readFile(path("data/empina.db"));
  }
  void expectRunsWithWarning(const GameRun& r) {
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("On screen: Atenção: o progresso não está sendo salvo"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("moved aside"), std::string::npos) << r.output;
  }
  bool mounted_ = false;
};

TEST_F(CliDataDisk, AReadOnlyDataFolderStartsTheGameWithAWarning) {
  std::string why;
  if (!mountData(why)) GTEST_SKIP() << why;
  const std::string saved = makeSave();
  ASSERT_TRUE(remount(true)) << std::strerror(errno);
  // In a window too, where the warning is drawn over the track.
  expectRunsWithWarning(runGame("--scene PistaTeste --frames 5" + dataDir()));
  expectRunsWithWarning(runGame("--headless --scene PistaTeste --frames 5" + dataDir()));
  EXPECT_EQ(readFile(path("data/empina.db")), saved);
  ASSERT_TRUE(remount(false)) << std::strerror(errno);
  GameRun again = runGame("--headless --scene PistaTeste --frames 2" + dataDir());
  EXPECT_EQ(again.output.find("Atenção"), std::string::npos) << "the next start uses the file again: " << again.output;
}

TEST_F(CliDataDisk, AReadOnlyDataFolderWithNoSaveYetStartsTheGameWithAWarning) {
  std::string why;
  if (!mountData(why)) GTEST_SKIP() << why;
  ASSERT_TRUE(remount(true)) << std::strerror(errno);
  expectRunsWithWarning(runGame("--headless --scene PistaTeste --frames 5" + dataDir()));
}

// The disk fills between the store's opening and the game's first write: the menu's first start
// writes its defaults, and the room left is just what opening the saved game takes (SQLite's
// 32 kB shared-memory index beside it). The write goes to memory, the warning comes on screen
// mid-run, and what was stored before is there at the next start.
TEST_F(CliDataDisk, AWriteThatFindsTheDataFolderFullGoesOnInMemoryWithAWarning) {
  std::string why;
  if (!mountData(why)) GTEST_SKIP() << why;
  {
    auto store = platform::Store::openInDir(path("data"));
    ASSERT_TRUE(store->persistent()) << store->warning();
    ASSERT_TRUE(store->setInt("money", 4321));
  }
  fillBut(32 * 1024);
  for (const char* window : {"--headless ", ""}) {
    SCOPED_TRACE(*window ? "headless" : "in a window");
    GameRun r = runGame(std::string(window) + "--scene Menu --frames 5" + dataDir());
    expectRunsWithWarning(r);
    EXPECT_NE(r.output.find("could not be written"), std::string::npos) << "the store opened and a write then failed: "
                                                                       << r.output;
    EXPECT_EQ(r.output.find("cannot be used"), std::string::npos) << "the store should have opened: " << r.output;
  }
  fs::remove(path("data/filler"));
  auto store = platform::Store::openInDir(path("data"));
  EXPECT_TRUE(store->persistent()) << store->warning();
  EXPECT_EQ(store->getInt("money"), 4321);
  EXPECT_FALSE(store->hasKey("FirstRun")) << "the write that failed is not in the file";
}

TEST_F(CliDataDisk, AFullDataFolderRunsTheGameInMemoryAndKeepsTheSave) {
  std::string why;
  if (!mountData(why)) GTEST_SKIP() << why;
  const std::string saved = makeSave();
  fill();
  expectRunsWithWarning(runGame("--headless --scene PistaTeste --frames 5" + dataDir()));
  EXPECT_EQ(readFile(path("data/empina.db")), saved);
  fs::remove(path("data/filler"));
  GameRun again = runGame("--headless --scene PistaTeste --frames 2" + dataDir());
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(again.output.find("Atenção"), std::string::npos) << again.output;
  for (const auto& e : fs::directory_iterator(path("data")))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

}  // namespace
