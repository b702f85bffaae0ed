// The data folder on a small file system of its own, which the test makes read-only or fills:
// the game must start and run with the saved game left as it is and a warning on screen.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "cli/CliFixture.hpp"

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
