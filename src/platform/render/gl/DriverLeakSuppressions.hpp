#pragma once
// Included once, by Window.cpp, so that every program that opens a window (the game, its tests)
// carries it.
// Under LeakSanitizer: Mesa's software driver keeps allocations until the process ends and is
// unloaded before the leak check runs, which would hide where they came from. Keeping its
// libraries loaded lets the check name them, and these suppressions skip what they hold.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {
struct KeepDriverLoaded {
  KeepDriverLoaded() {
    const char* libs[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"};
    for (const char* l : libs) dlopen(l, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
  }
} keepDriverLoaded;
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libLLVM-15.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libdrm.so\n"
         "leak:libX11.so\n"
         "leak:libSDL2-2.0.so\n";
}
#endif
