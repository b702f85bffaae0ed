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

// A touch target's size in canvas units (a canvas `referenceHeight` units tall, scaled to the
// screen's height): `units`, or more where this screen's density would make it smaller than
// `minMm` millimetres. Without a screen (or with zero fields) the reference phone is assumed.
inline float touchTargetUnits(const Screen* screen, float units, float minMm, float referenceHeight = 1080.0f,
                              float referenceDpi = 400.0f) {
  const float height = screen && screen->height > 0 ? static_cast<float>(screen->height) : referenceHeight;
  const float dpi = screen && screen->dpi > 0 ? screen->dpi : referenceDpi;
  const float minPixels = minMm / 25.4f * dpi;
  const float needed = minPixels / (height / referenceHeight);
  return units > needed ? units : needed;
}

}  // namespace platform
