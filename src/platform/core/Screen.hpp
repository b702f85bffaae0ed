#pragma once

namespace platform {

// The drawable area in pixels and its density. Windowed runs keep it in step with the window;
// headless runs use the size given on the command line (1280 x 720 by default).
struct Screen {
  int width = 1280;
  int height = 720;
  // Dots per inch; 400 is the reference phone the touch controls are sized for.
  float dpi = 96.0f;
};

}  // namespace platform
