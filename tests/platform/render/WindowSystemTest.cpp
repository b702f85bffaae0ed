/*
 * Checks which session bus is picked from three environment variables, and what constructing a
 * WindowSystem leaves in the bus address. A temporary folder supplies a bus file, a dbus-launch
 * that may run and one that may not. A table of cases sets the variables through scoped settings
 * and compares the answer of findSessionBus(); the blocks after it construct a WindowSystem under
 * such settings and read the address back. The settings undo themselves at the end of each scope,
 * so no case sees the variables of the one before.
 */
#include "platform/render/WindowSystem.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for as long as it lives.
class EnvSetting {
 public:
  EnvSetting(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before anything is changed, because setenv and unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvSetting() {
    // A variable that did not exist before is removed again, not left behind as an empty string.
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> saved_;
};

void makeFile(const fs::path& p, bool executable) {
  std::ofstream(p) << "#!/bin/sh\n";
  // chmod sets the exact mode whatever the umask is; the temporary stream above has already closed
  // the file.
  chmod(p.c_str(), executable ? 0755 : 0644);
}

TEST(WindowSystem, FindsTheSessionBusWhereDBusWouldAndNoneWhereAnAutolaunchMustFail) {
  if (access("/usr/bin/dbus-launch", X_OK) == 0) GTEST_SKIP() << "dbus-launch is installed: it can always autolaunch";
  // The process id keeps test runs at the same time apart, and leftovers under the same name are
  // cleared first.
  const fs::path dir = fs::temp_directory_path() / ("empina-bus-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "runtime");
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "plain");
  makeFile(dir / "runtime" / "bus", false);
  makeFile(dir / "bin" / "dbus-launch", true);
  makeFile(dir / "plain" / "dbus-launch", false);
  using Bus = WindowSystem::SessionBus;
  struct Case {
    const char* what;
    // nullopt leaves the variable unset, while "" sets it to nothing; the cases tell the two
    // apart.
    std::optional<std::string> address, runtime, path;
    Bus expected;
  };
  const std::string bin = (dir / "bin").string(), plain = (dir / "plain").string();
  // The autolaunch case puts a missing folder, an empty entry and a file without the execute bit
  // ahead of the good folder, so the search has to pass over all three.
  const Case cases[] = {
      {"an address named", "unix:path=/run/user/1000/bus", std::nullopt, plain, Bus::Named},
      {"an empty address is none", "", std::nullopt, plain, Bus::None},
      {"the runtime folder's socket", std::nullopt, (dir / "runtime").string(), plain, Bus::RuntimeSocket},
      {"a runtime folder without one", std::nullopt, plain, plain, Bus::None},
      {"dbus-launch on the path", std::nullopt, std::nullopt, "/nonexistent::" + plain + ":" + bin, Bus::Autolaunch},
      {"only a dbus-launch that cannot run", std::nullopt, std::nullopt, plain + "::", Bus::None},
      {"no path at all", std::nullopt, std::nullopt, std::nullopt, Bus::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnvSetting address("DBUS_SESSION_BUS_ADDRESS", c.address), runtime("XDG_RUNTIME_DIR", c.runtime),
        path("PATH", c.path);
    EXPECT_EQ(WindowSystem::findSessionBus(), c.expected);
  }
  // With none, the start points D-Bus at no bus (so that it does not try to fork an autolaunch);
  // a session bus, or a developer's own setting, is left alone.
  for (std::optional<std::string> unset : {std::optional<std::string>(), std::optional<std::string>("")}) {
    EnvSetting address("DBUS_SESSION_BUS_ADDRESS", unset), runtime("XDG_RUNTIME_DIR", std::nullopt),
        path("PATH", plain);
    // Declared after the settings, so it is destroyed before they put the environment back.
    WindowSystem start;
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
  }
  {
    EnvSetting address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"),
        runtime("XDG_RUNTIME_DIR", std::nullopt), path("PATH", plain);
    WindowSystem start;
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
  }
  {
    // A dbus-launch that can run is on the path here, so the address must stay unset for D-Bus to
    // autolaunch.
    EnvSetting address("DBUS_SESSION_BUS_ADDRESS", std::nullopt), runtime("XDG_RUNTIME_DIR", std::nullopt),
        path("PATH", bin);
    WindowSystem start;
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
