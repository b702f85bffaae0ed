// The store under faults that are not corruption: a full disk, a file it may not read or write,
// a read-only file system, a lock. The saved game must stay where it is, untouched, the run
// must go on in memory with a warning, and the next start must read the file again.
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "StoreFixture.hpp"
#include "platform/core/Log.hpp"

using namespace platform;
using namespace storetest;

namespace {

constexpr uid_t kNobody = 65534;

class StoreFault : public StoreFixture {
 protected:
  void TearDown() override {
    if (mounted_) umount2(dir.c_str(), MNT_DETACH);
    StoreFixture::TearDown();
  }

  // A tmpfs of `kilobytes` over the test folder; false (the caller skips) where mounting is not allowed.
  bool mountSmallDisk(int kilobytes, std::string& why) {
    const std::string opts = "size=" + std::to_string(kilobytes) + "k,mode=0777";
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, opts.c_str()) != 0) {
      why = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + "); needs root or CAP_SYS_ADMIN";
      return false;
    }
    mounted_ = true;
    return true;
  }
  bool remount(bool readOnly) {
    return mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
  }
  // Fills the file system until a write fails for lack of space.
  void fillDisk() {
    FILE* f = std::fopen((dir / "filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string chunk(4096, 'f');
    while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }
  void freeDisk() { std::filesystem::remove(dir / "filler"); }

  void storeProgress() {
    auto s = open();
    ASSERT_TRUE(s->persistent());
    ASSERT_TRUE(s->setInt("money", 1500));
    ASSERT_TRUE(s->setString("FirstRun", "True"));
  }
  // The file as it was, no copy moved aside, and the next start reads the progress from it.
  void expectFileKeptAndReadAgain() {
    EXPECT_TRUE(filesStartingWith("empina.db.corrupt-").empty()) << "a healthy store was moved aside";
    auto s = open();
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->warning(), "");
    EXPECT_EQ(s->getInt("money"), 1500);
    EXPECT_EQ(s->getString("FirstRun"), "True");
  }

  bool mounted_ = false;
};

// Runs `body` in a child process as the unprivileged user `nobody` (when root) and returns its
// exit code; 77 means the child could not drop its privileges.
int asNobody(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(77);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// What a child reports back through its exit code: one bit per expectation that failed.
int checkInMemoryWithWarning(const std::filesystem::path& dir, bool progressVisible) {
  auto s = Store::openInDir(dir);
  int failed = 0;
  if (s->persistent()) failed |= 1;
  if (s->warning().empty()) failed |= 2;
  if (progressVisible && s->getInt("money") != 1500) failed |= 4;
  if (!s->setInt("money", 7) || s->getInt("money") != 7) failed |= 8;
  return failed;
}

TEST_F(StoreFault, AFolderWhereTheFileGoesIsLeftAlone) {
  std::filesystem::create_directory(dbFile());
  writeFile(dbFile() / "keep", "x");
  log::memory().clear();
  {
    auto s = open();
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(s->warning(), "");
    EXPECT_TRUE(s->setInt("money", 3));
    EXPECT_EQ(s->getInt("money"), 3);
  }
  EXPECT_TRUE(log::memory().contains("the file is left as it is"));
  EXPECT_TRUE(filesStartingWith("empina.db.corrupt-").empty());
  EXPECT_EQ(readFile(dbFile() / "keep"), "x");
}

TEST_F(StoreFault, AFileItMayNotReadOrWriteIsLeftAloneAndReadAgainLater) {
  storeProgress();
  const std::string before = readFile(dbFile());
  struct Case {
    const char* what;
    std::filesystem::perms file, folder;
    bool progressVisible;  // readable, so the memory copy holds the progress
  };
  using P = std::filesystem::perms;
  const Case cases[] = {
      {"no permission to read", P::owner_read | P::owner_write, P::all, false},
      {"read-only file", P::owner_read | P::group_read | P::others_read,
       P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::permissions(dbFile(), c.file);
    std::filesystem::permissions(dir, c.folder);
    if (geteuid() != 0) {
      // An ordinary user is held by the owner bits themselves.
      std::filesystem::permissions(dbFile(), c.progressVisible ? P::owner_read : P::none);
    }
    const int failed = asNobody([&] { return checkInMemoryWithWarning(dir, c.progressVisible); });
    std::filesystem::permissions(dbFile(), P::owner_read | P::owner_write);
    std::filesystem::permissions(dir, P::owner_all);
    if (failed == 77) GTEST_SKIP() << "cannot drop privileges to nobody here";
    EXPECT_EQ(failed, 0) << "1: persistent, 2: no warning, 4: progress not visible, 8: memory write failed";
    EXPECT_EQ(readFile(dbFile()), before);
    expectFileKeptAndReadAgain();
  }
}

TEST_F(StoreFault, AReadOnlyFileSystemIsDetectedAtOpen) {
  std::string why;
  if (!mountSmallDisk(1024, why)) GTEST_SKIP() << why;
  storeProgress();
  ASSERT_TRUE(remount(true)) << std::strerror(errno);
  {
    auto s = open();
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(s->warning(), "");
    EXPECT_EQ(s->getInt("money"), 1500) << "the progress is readable this run";
    EXPECT_TRUE(s->setInt("money", 1600));
    EXPECT_EQ(s->getInt("money"), 1600);
  }
  ASSERT_TRUE(remount(false)) << std::strerror(errno);
  expectFileKeptAndReadAgain();
}

TEST_F(StoreFault, AFullDiskAtOpenLeavesTheFileForTheNextStart) {
  std::string why;
  if (!mountSmallDisk(512, why)) GTEST_SKIP() << why;
  storeProgress();
  fillDisk();
  {
    auto s = open();
    EXPECT_TRUE(s->setString("big", std::string(200000, 'b')));
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(s->warning(), "");
    EXPECT_EQ(s->getInt("money"), 1500) << "the progress is readable this run";
  }
  freeDisk();
  expectFileKeptAndReadAgain();
}

TEST_F(StoreFault, AWriteThatFillsTheDiskMidGameGoesOnInMemoryLosingNothing) {
  std::string why;
  if (!mountSmallDisk(512, why)) GTEST_SKIP() << why;
  storeProgress();
  log::memory().clear();
  {
    auto s = open();
    ASSERT_TRUE(s->persistent());
    ASSERT_TRUE(s->setInt("skin", 4));
    fillDisk();
    // Larger than the space left: the write cannot be made in the file.
    EXPECT_TRUE(s->setString("paint", std::string(300000, 'p')));
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(s->warning(), "");
    EXPECT_EQ(s->getString("paint").size(), 300000u);
    EXPECT_EQ(s->getInt("money"), 1500);
    EXPECT_EQ(s->getInt("skin"), 4);
    EXPECT_TRUE(s->setInt("money", 1700));
    EXPECT_EQ(s->getInt("money"), 1700);
  }
  EXPECT_TRUE(log::memory().contains("could not be written"));
  freeDisk();
  expectFileKeptAndReadAgain();
  EXPECT_EQ(open()->getInt("skin"), 4) << "what was stored before the disk filled";
}

TEST_F(StoreFault, AStoreLockedByAnotherCopyIsLeftAlone) {
  storeProgress();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET type = type", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    auto s = open();
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(s->warning(), "");
    EXPECT_TRUE(s->setInt("money", 9));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  expectFileKeptAndReadAgain();
}

}  // namespace
