/*
 * Works out the data folder on first use, keeps it for the life of the process, and builds asset
 * paths by plain string joining.
 */
#include "platform/core/Assets.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef EMPINA_ASSETS_DIR
#define EMPINA_ASSETS_DIR "assets"
#endif

namespace platform {

namespace {
std::string findRoot() {
  if (const char* env = std::getenv("EMPINA_ASSETS"); env && *env) return env;
  std::error_code ec;
  // Without a readable /proc this sets ec instead of throwing, and the compiled-in folder is used.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // /opt/x/bin/game looks in /opt/x/share/empina/assets.
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "empina" / "assets";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  return EMPINA_ASSETS_DIR;
}
}  // namespace

const std::string& assetsRoot() {
  static const std::string root = findRoot();
  return root;
}

std::string assetPath(std::string_view relative) {
  if (!relative.empty() && relative.front() == '/') return std::string(relative);
  return assetsRoot() + "/" + std::string(relative);
}

}  // namespace platform
