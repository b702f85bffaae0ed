#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "shell/PersistentState.hpp"

namespace shell_test {

// A headless world with input and a store of its own (a fresh folder per test, removed after).
// reopen() closes the store and opens the same file again, as the next run of the game does.
struct ShellRig {
  std::unique_ptr<platform::World> world;
  std::filesystem::path dir;
  std::unique_ptr<platform::Store> store;
  platform::Input* input = nullptr;

  ShellRig() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("empina-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    store = platform::Store::openInDir(dir);
    newWorld();
    platform::log::memory().clear();
  }
  ~ShellRig() {
    dropWorld();
    store.reset();
    std::filesystem::remove_all(dir);
  }
  void newWorld() {
    dropWorld();
    world = std::make_unique<platform::World>();
    world->provide(store.get());
    input = &world->ensure<platform::Input>();
  }
  void dropWorld() {
    if (!world) return;
    world->scene().clear();
    world->withdraw(store.get());
    world.reset();
  }
  // The next run: a new world over the same store file.
  void restart() {
    dropWorld();
    store.reset();
    store = platform::Store::openInDir(dir);
    newWorld();
  }
  PersistentState state() { return PersistentState(store.get()); }
  platform::Scene& scene() { return world->scene(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->frame(0.02f);
  }
  static bool logged(std::string_view text) { return platform::log::memory().contains(text); }
};

struct ShellTest : ::testing::Test, ShellRig {};

}  // namespace shell_test
