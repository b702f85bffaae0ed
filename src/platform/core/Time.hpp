#pragma once
#include <cstdint>

namespace platform {

// The clock of one running game. All durations are seconds.
struct Time {
  double time = 0;               // game time: scaled, advanced by each frame; inside a physics step, fixedTime
  double unscaledTime = 0;       // real time since start
  double fixedTime = 0;          // game time at the current physics step
  float deltaTime = 0;           // frame time (scaled); equals fixedDeltaTime inside a physics step
  float unscaledDeltaTime = 0;   // frame time before the time scale
  float fixedDeltaTime = 0.02f;  // physics step length, 0.001..0.1 (a setting)
  float timeScale = 1.0f;        // 0 stops physics steps and game-time waits
  float maximumDeltaTime = 0.3333f;  // longest frame the game advances in one go
  int targetFrameRate = -1;      // -1: no cap (windowed runs use the display's pace)
  int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

}  // namespace platform
