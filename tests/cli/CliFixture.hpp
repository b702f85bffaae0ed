/*
 * Starts the executable through a shell, collects what it prints with its exit status, and gives
 * each test a scratch folder of its own. A test puts input files there with write(), adds
 * dataDir() to its argument string, calls runGame and judges the GameRun that comes back.
 */
#pragma once
// Runs the game executable the way players and scripts do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cli_test {

namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

inline GameRun runGame(const std::string& args) {
  std::string cmd = std::string("'") + EMPINA_EXE + "' " + args + " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  // A run ended by a signal has no exit status and reports -1, as does a failed popen.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("empina-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string dataDir() const { return " --data-dir '" + path("data") + "'"; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
  fs::path dir_;
};

}  // namespace cli_test
