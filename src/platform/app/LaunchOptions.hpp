#pragma once
#include <optional>
#include <string>

namespace platform {

// What the command line asked for. The application registers it as a World service so that
// scene builders can read it (a riding scene attaches its telemetry writer when asked).
struct LaunchOptions {
  std::string scene;             // name or build index; empty: build index 0
  bool headless = false;
  std::optional<double> seconds;  // stop after this much game time
  std::optional<long> frames;     // or after this many frames
  float fixedFrameTime = 0.02f;   // headless frame time, seconds (--dt)
  std::string inputFile;          // --input: timed input events to replay
  std::string recordFile;         // --record: write what the player did
  std::string telemetryFile;      // --telemetry: one CSV row per physics step
  std::string screenshotFile;     // --screenshot with --at
  double screenshotAt = 0;
  std::string dataDir;            // --data-dir: where the persistent store lives
  std::string logLevel = "info";
  bool gles = false;              // --gles: OpenGL ES 3.0 context
  bool noTouchControls = false;   // --no-touch-controls: ride by the keyboard path
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool dev = false;               // --dev: developer shortcuts, off for players
  std::string frameTimesFile;     // --frame-times: one CSV row per presented frame (benchmarks)
  bool uncapped = false;          // --uncapped: no pacing to real time; frames run back to back
  std::optional<int> quality;     // --quality 0..5: the graphics level to start at (else by the GPU)
};

}  // namespace platform
