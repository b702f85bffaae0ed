#pragma once

namespace platform {

// Loads the GL driver's library ahead, on the calling thread: Mesa's drivers are one shared
// library under many names (llvmpipe's swrast, iris, radeonsi, ...), and loading and relocating
// it with the LLVM it brings is 25-35 ms of a launch. Called from a worker thread as a launch
// begins, that is done by the time the window asks GL for its driver, which then finds the
// library loaded. Does nothing where Mesa's drivers are not installed, or where NVIDIA's driver
// runs the display (it would load a library that is never used).
void preloadGlDriver();

}  // namespace platform
