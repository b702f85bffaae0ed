#include "platform/render/GlDriverPreload.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessMemory.hpp"

namespace platform {

void preloadGlDriver() {
  std::error_code ec;
  if (std::filesystem::exists("/proc/driver/nvidia/version", ec)) return;
  // Where Mesa looks: the first folder of LIBGL_DRIVERS_PATH when set, else the system's.
  std::string folder = EMPINA_DRI_DRIVERS_DIR;
  if (const char* p = std::getenv("LIBGL_DRIVERS_PATH"); p && *p) folder = std::string(p).substr(0, std::string(p).find(':'));
  const std::string path = folder + "/swrast_dri.so";
  if (!std::filesystem::exists(path, ec)) return;
  // Kept loaded for the run: GL opens the same file (by this name or another) and finds it here.
  if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    const char* e = dlerror();
    log::debug("Window: the GL driver was not loaded ahead: {}", e ? e : "unknown error");
    return;
  }
  // LLVM's static initialisers, spread over its whole code, made ~33 MB of it resident; they
  // never run again. Given back before the window and the first scene add their memory.
  releaseLoadedCode("libLLVM");
}

}  // namespace platform
