#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "StoreFixture.hpp"
#include "platform/core/Log.hpp"

extern char** environ;

using namespace platform;
using namespace storetest;

namespace {
class StoreKill : public StoreFixture {
 protected:
  // Starts the writer on `count` keys from `first`, SIGKILLs it `delayUs` microseconds after
  // `killAfter` writes are acknowledged and returns every acknowledged write number.
  std::vector<int> runAndKill(int count, int killAfter, int first = 0, int delayUs = 0) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string dirArg = dir.string(), countArg = std::to_string(count), firstArg = std::to_string(first);
    char* argv[] = {const_cast<char*>(STORE_KILL_WRITER), dirArg.data(), countArg.data(), firstArg.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, STORE_KILL_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    EXPECT_EQ(rc, 0);

    std::vector<int> acked;
    std::string pending;
    char buf[4096];
    bool killed = false;
    auto killNow = [&] {
      if (delayUs > 0) usleep(static_cast<useconds_t>(delayUs));
      kill(pid, SIGKILL);
      killed = true;
    };
    if (killAfter == 0) killNow();
    for (;;) {
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        acked.push_back(std::stoi(pending.substr(0, nl)));
        pending.erase(0, nl + 1);
      }
      if (!killed && static_cast<int>(acked.size()) >= killAfter) killNow();
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(killed);
    if (killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before the kill";
    }
    return acked;
  }
};
}  // namespace

TEST_F(StoreKill, NoAcknowledgedWriteIsLostWhenTheWriterIsKilled) {
  for (int killAfter : {50, 400, 900}) {
    SCOPED_TRACE(testing::Message() << "killed after " << killAfter << " acknowledged writes");
    for (auto& p : filesStartingWith("empina.db")) std::filesystem::remove(p);
    std::vector<int> acked = runAndKill(1000, killAfter);
    ASSERT_GE(static_cast<int>(acked.size()), killAfter);
    log::memory().clear();
    auto s = open();
    EXPECT_FALSE(log::memory().contains("moved aside"));
    for (int i : acked) ASSERT_EQ(s->getInt(std::string("key").append(std::to_string(i)), -1), i) << "write " << i << " lost";
    EXPECT_GE(std::stoi(s->getString("last", "-1")), acked.back());
  }
}

// One save file through a hundred kills at random moments: while the store opens, mid-write,
// between writes. After every kill the file opens as itself and holds every write acknowledged
// in any round so far.
TEST_F(StoreKill, AHundredRandomKillsLoseNoAcknowledgedWrite) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::vector<int> acked;
  int next = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const int killAfter = std::uniform_int_distribution<int>(0, 40)(rng);
    const int delayUs = std::uniform_int_distribution<int>(0, 3000)(rng);
    std::vector<int> now = runAndKill(100000, killAfter, next, delayUs);
    acked.insert(acked.end(), now.begin(), now.end());
    // The writer may have made writes past its last acknowledgement; the next round starts
    // beyond them so each number is written once.
    next += static_cast<int>(now.size()) + 1000;

    log::memory().clear();
    auto s = open();
    ASSERT_TRUE(s->persistent()) << s->warning();
    ASSERT_FALSE(log::memory().contains("moved aside"));
    for (int i : acked) {
      const std::string n = std::to_string(i);
      ASSERT_EQ(s->getInt("key" + n, -1), i) << "write " << i << " lost";
      ASSERT_EQ(s->getFloat("float" + n, -1), static_cast<float>(i) + 0.25f) << "write " << i << " lost";
      ASSERT_EQ(s->getString("text" + n, "-").size(), static_cast<size_t>(i % 700)) << "write " << i << " lost";
    }
  }
  EXPECT_GT(acked.size(), 500u) << "too few writes were made to be killed in the middle of";
}
