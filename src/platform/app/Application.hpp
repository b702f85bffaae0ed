#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/FrameTimesLog.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/app/StartupTimeline.hpp"
#include "platform/core/ProcessMemory.hpp"

namespace platform {

class World;
class AudioDeviceOpening;
class Window;
class WindowSystem;
class Store;

// The running game: opens the saved game, the window with its renderer (unless headless),
// input and audio, starts the chosen scene and runs the frame loop until the game quits or
// the command line's time limit is reached.
//
// The loop, windowed or headless, is the same: pump input, World::frame(dt), present.
// - Headless runs, and windowed runs that replay input, write telemetry or take a screenshot,
//   use a fixed frame time (--dt, 0.02 s by default), so a scripted ride is the same in a
//   window and headless; the window then paces frames to real time.
// - Interactive windowed runs use the measured frame time (at most 0.1 s per frame).
class Application {
 public:
  explicit Application(LaunchOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  World& world() { return *world_; }
  const LaunchOptions& options() const { return options_; }

  // Returns the process exit code: 0 after a normal end, 1 when the window could not be made or
  // the screenshot asked for could not be written, 2 for a bad scene, input file or output folder.
  int run();
  // Called after every frame (tools that drive the game: the soak); returning false ends the run.
  void onFrame(std::function<bool()> hook) { onFrame_ = std::move(hook); }

 private:
  bool startServices(std::string& error);
  void openStore();
  // The build index the command line starts at; -1 when it names no scene.
  int startIndex() const;
  int startScene();
  void loop();
  bool saveScreenshot(const std::string& path);
  bool checkOutputFolders(std::string& error) const;
  void showStoreWarning();
  // Gives the resident pages of the loaded code back (releaseLoadedCode), on a thread of its
  // own: after the first frame of each scene, once its shaders are compiled (the compiler's
  // code), and before the first frame of a 3D first scene (what the libraries ran as they
  // started).
  void releaseCode();

  LaunchOptions options_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<WindowSystem> windowSystem_;
  std::shared_ptr<AudioDeviceOpening> soundOpening_;  // begun once the first frame is shown
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  bool screenshotRequested_ = false;
  int exitCode_ = 0;
  bool storeWarningShown_ = false;
  int codeReleasedAfter_ = -1;  // the scene after whose first frame that was last done
  std::jthread releasingCode_;
  MemoryRange firstFrameHeap_;  // see the constructor
  std::jthread heapPrefault_;
  FrameTimesLog frameTimes_;
  StartupTimeline startup_;
  std::function<bool()> onFrame_;
};

}  // namespace platform
