#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // Starts the writer on `count` keys, SIGKILLs it once `killAfter` writes are acknowledged and
  // returns every acknowledged write number.
  std::vector<int> runAndKill(int count, int killAfter) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string dirArg = dir.string(), countArg = std::to_string(count);
    char* argv[] = {const_cast<char*>(STORE_KILL_WRITER), dirArg.data(), countArg.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, STORE_KILL_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    EXPECT_EQ(rc, 0);

    std::vector<int> acked;
    std::string pending;
    char buf[4096];
    bool killed = false;
    for (;;) {
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        acked.push_back(std::stoi(pending.substr(0, nl)));
        pending.erase(0, nl + 1);
      }
      if (!killed && static_cast<int>(acked.size()) >= killAfter) {
        kill(pid, SIGKILL);
        killed = true;
      }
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
