#pragma once
#include <memory>

namespace platform {

class Window;
struct QualityLevel;

// A software rasteriser compiles each program's machine code at its first draw, on the thread
// that draws: a 3D scene's first frame waits for all of them, one after another. This compiles
// the costliest ones (the lit programs and the shadow map's, at the quality level) ahead on a
// second core: a worker thread draws them once (nothing reaches a pixel) on a context of its
// own hidden window that shares the window's objects, and the driver's shader cache hands the
// code to the window's context. The worker runs at the lowest priority, so that it only takes
// a core nothing else wants. Made and destroyed on the thread that owns the window.
class ProgramWarmup {
 public:
  // Null unless the window's context is a software rasteriser's; call with that context current.
  static std::unique_ptr<ProgramWarmup> start(Window& window, const QualityLevel& level);
  // The worker has finished (its context is gone); the destructor then does not wait.
  bool done() const;
  ~ProgramWarmup();
  ProgramWarmup(const ProgramWarmup&) = delete;
  ProgramWarmup& operator=(const ProgramWarmup&) = delete;

 private:
  ProgramWarmup() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
