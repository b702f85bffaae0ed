#include "platform/app/Application.hpp"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>

#include "platform/ads/AdService.hpp"
#include "platform/app/ScreenshotName.hpp"
#include "platform/app/StartupTimeline.hpp"
#include "platform/audio/AudioDeviceOpening.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessMemory.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DevOverlay.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/GlDriverPreload.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowSystem.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/ui/Notices.hpp"

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;

// Drawn ahead while the window is made, most used first (Portuguese letters, capitals for
// titles, digits, punctuation), until the window is ready: the first screens' texts.
constexpr std::u32string_view kFirstGlyphs =
    U"aeosrinmdtuclpvgqbfhçãjézxáóíêúõâô EAOSRINMDTUCLPVGQBFHJZXYKWykwÇÃÉÁÓÍÊÚÕÂÔ0123456789.,:;!?-()/%+'\"";

// What the player reads while the saved game runs in memory; the log says why.
constexpr const char* kStoreWarning = N_(
    "Atenção: o progresso não está sendo salvo (o arquivo do jogo não pode ser gravado; veja o registro)");

bool parseIndex(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

Application::Application(LaunchOptions options) : options_(std::move(options)) {
#if defined(__GLIBC__)
  // glibc hands the free top of the heap back to the system as soon as it passes 128 KB. The
  // software rasteriser's scene memory (several MB a frame, freed as each frame is finished)
  // was then faulted back in page by page the next frame: 1.3 million page faults in an 18 s
  // motocross ride, and frames of 25 ms stretched past 100 ms on a busy machine. Up to 64 MB
  // freed at the top is kept for reuse; the peak is unchanged.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // Blocks over 128 KB are mapped apart and unmapped when freed. Left to itself glibc raises this
  // threshold to the biggest block freed so far (the sound context's 7.4 MB once a scene's sound
  // is torn down), and from then on every block up to that size stays in the heap once freed: in
  // a ten-minute session the heap malloc held crept 58 -> 70 MB with the live heap level.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
#endif
  // The renderer's start and the first frame's shader compiles grow the main thread's heap by
  // some 15 MB, and faulting those pages in was a quarter of their time on the main thread (the
  // other core idle meanwhile). The heap is grown here, before any thread starts, and a thread
  // maps the pages in while the window is made.
  if (!options_.headless) firstFrameHeap_ = growMainHeap(16 << 20);
  log::Level level = log::Level::Info;
  log::parseLevel(options_.logLevel, level);
  log::setLevel(level);
  world_ = std::make_unique<World>();
  world_->ensure<LaunchOptions>(options_);
  world_->ensure<Screen>();
}

Application::~Application() {
  // The scene's components may still use the window's GL context and the store.
  world_.reset();
  window_.reset();
  windowSystem_.reset();
  store_.reset();
}

bool Application::startServices(std::string& error) {
  // Making the window and its GL context (loading and setting up the driver) is most of a
  // launch, and it runs here; meanwhile other threads load the GL driver's library, open the
  // saved game, draw the glyphs of the first screens' texts and prepare the first scene. A
  // headless run has no window to wait for.
  std::shared_ptr<AudioDeviceOpening> sound;
  std::atomic<bool> windowReady{false};
  std::jthread preparing;
  if (options_.headless) {
    openStore();
    startup_.mark("saved game");
  } else {
    // Before the driver's library is loaded on the other thread, which holds the dynamic
    // loader all that time: SDL's start needs the loader too.
    windowSystem_ = std::make_unique<WindowSystem>();
    // The sound device is opened once the first frame is on screen (see loop()); sounds started
    // before then play from there on.
    sound = AudioDeviceOpening::later("", AudioOptions{}.maxVoices);
    soundOpening_ = sound;
    if (firstFrameHeap_.bytes)
      heapPrefault_ = std::jthread([range = firstFrameHeap_] {
        if (!prefaultPages(range)) log::debug("Memory: the heap's pages could not be mapped in ahead");
      });
    // The first scene's generated textures and sounds, as the window is made.
    if (int first = startIndex(); first >= 0) world_->scenes().prepareAhead(first);
    preparing = std::jthread([this, &windowReady] {
      preloadGlDriver();
      openStore();
      if (std::shared_ptr<Font> font = Font::defaultFont())
        for (size_t i = 0; i < kFirstGlyphs.size() && !windowReady; ++i) font->prebake(kFirstGlyphs.substr(i, 1));
    });
  }

  Screen& screen = *world_->service<Screen>();
  screen.width = options_.width;
  screen.height = options_.height;

  // Input first: its beginFrame must run before anything that reads pointers.
  Input& input = world_->ensure<Input>();
  // Adverts next: a full-screen advert takes the pointers before the UI sees them. Downloads
  // hand their answers over at the same step.
  ads::AdService::of(*world_);
  net::WebClient::of(*world_);
  startup_.mark("adverts and downloads");

  if (!options_.headless) {
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.gles = options_.gles;
    wo.fullscreen = options_.fullscreen;
    window_ = Window::create(wo);
    startup_.mark("window");
    windowReady = true;
    preparing.join();
    startup_.mark("saved game and glyphs");
    if (!window_) {
      error = "no window could be opened (is there a display?); for a headless ride run: "
              "empina --headless --scene PistaTeste --seconds 10 --telemetry ride.csv";
      return false;
    }
    Window::Size ds = window_->drawableSize();
    screen.width = ds.width;
    screen.height = ds.height;
    // Touch targets are sized in millimetres; the offscreen driver knows no display and keeps the default.
    float ddpi = 0;
    auto* sdlWindow = static_cast<SDL_Window*>(window_->sdlWindow());
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sdlWindow), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      screen.dpi = ddpi * window_->pixelRatio();
    // Software rasterisers only keep up at the lower levels; a GPU starts at the default.
    QualitySettings::of(*world_).setQualityLevel(
        options_.quality.value_or(QualitySettings::suggestedLevel(window_->contextDescription())));
    Renderer& renderer = Renderer::of(*world_, *window_);
    // The UI and the immediate GUI draw through the Canvas2D service.
    world_->provide<Canvas2D>(&renderer);
    startup_.mark("renderer");
    input.hooks.resized = [this](int w, int h) {
      Screen* s = world_->service<Screen>();
      s->width = w;
      s->height = h;
    };
    input.hooks.toggleDevOverlay = [] { DevOverlay::toggle(); };
    input.hooks.screenshot = [this] { screenshotRequested_ = true; };
    input.hooks.rawEvent = [](const void* e) { return DevOverlay::processEvent(e); };
  }
  input.hooks.quit = [this] { world_->quit(); };
  world_->provide<Store>(store_.get());
  showStoreWarning();

  AudioOptions ao;
  ao.mode = options_.headless ? AudioMode::Silent : AudioMode::Device;
  ao.opening = std::move(sound);
  world_->ensure<AudioSystem>(ao);
  startup_.mark("sound");

  if (!options_.inputFile.empty()) {
    InputScript script;
    if (!InputScript::load(options_.inputFile, script, error)) return false;
    input.play(std::move(script));
  }
  if (!options_.recordFile.empty() && !input.startRecording(options_.recordFile, error)) return false;
  if (!options_.frameTimesFile.empty() && !frameTimes_.open(options_.frameTimesFile, error)) return false;
  return true;
}

void Application::openStore() {
  store_ = options_.dataDir.empty() ? Store::openInDir(Store::defaultDataDir()) : Store::openInDir(options_.dataDir);
}

int Application::startIndex() const {
  const SceneManager& scenes = world_->scenes();
  int index = 0;
  if (!options_.scene.empty() && !parseIndex(options_.scene, index)) index = scenes.indexOf(options_.scene);
  return index >= 0 && index < scenes.count() ? index : -1;
}

int Application::startScene() {
  SceneManager& scenes = world_->scenes();
  if (scenes.count() == 0) {
    std::fprintf(stderr, "empina: no scenes are registered\n");
    return 2;
  }
  const int index = startIndex();
  if (index < 0) {
    std::string names;
    for (int i = 0; i < scenes.count(); ++i) names += (i ? ", " : "") + scenes.nameAt(i);
    std::fprintf(stderr, "empina: unknown scene '%s' (scenes: %s)\n", options_.scene.c_str(), names.c_str());
    return 2;
  }
  scenes.loadNow(index);
  return 0;
}

bool Application::saveScreenshot(const std::string& path) {
  if (!window_) return false;
  if (!window_->savePng(path)) return false;
  log::info("Screenshot saved to {}", path);
  return true;
}

void Application::loop() {
  World& w = *world_;
  Input& input = *w.service<Input>();
  const bool fixedStep = options_.headless || !options_.inputFile.empty() || !options_.telemetryFile.empty() ||
                         !options_.screenshotFile.empty();
  const float fixedDt = options_.fixedFrameTime;
  auto last = Clock::now();
  auto nextFrame = last;
  // A frame drawn but not yet shown: it is swapped after the next frame's simulation, so that
  // the rasteriser's threads finish it meanwhile instead of waiting for that simulation after
  // the swap. Input is still read once a frame; what it changes reaches the screen that much later.
  bool drawnNotShown = false;
  std::string drawnScene;
  auto show = [&](bool pace) {
    window_->swap();
    drawnNotShown = false;
    frameTimes_.swapped(drawnScene);
    if (w.time().frameCount == 1) {
      startup_.mark("first frame shown");
      if (soundOpening_) soundOpening_->begin();
      soundOpening_.reset();
      // The first frame is on screen; compile the remaining shader variants now rather than
      // in the middle of the ride.
      if (Renderer* r = w.service<Renderer>()) r->prepareShaders();
    }
    // Real-time pacing: a fixed-step run plays at its own speed; otherwise the target frame rate caps it.
    int target = w.time().targetFrameRate;
    double period = fixedStep ? fixedDt : (target > 0 ? 1.0 / target : 0.0);
    if (pace && period > 0 && !options_.uncapped) {
      nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
      auto now = Clock::now();
      if (nextFrame > now)
        std::this_thread::sleep_until(nextFrame);
      else if (now - nextFrame > std::chrono::milliseconds(250))
        nextFrame = now;
    }
  };
  while (!w.quitRequested()) {
    input.pumpSdlEvents();
    float dt = fixedDt;
    if (!fixedStep) {
      auto now = Clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    auto t0 = Clock::now();
    const int drawing = w.scenes().activeIndex();
    frameTimes_.frameStarted();
    w.simulate(dt);
    float workMs = std::chrono::duration<float, std::milli>(Clock::now() - t0).count();
    Renderer* renderer = window_ ? w.service<Renderer>() : nullptr;
    if (drawnNotShown) {
      if (renderer) renderer->prepareFrame();
      show(true);
    }
    auto t1 = Clock::now();
    w.draw();
    workMs += std::chrono::duration<float, std::milli>(Clock::now() - t1).count();
    if (w.time().frameCount == 1) startup_.mark("first frame drawn");
    showStoreWarning();
    if (onFrame_ && !onFrame_()) break;
    if (window_) {
      DevOverlay::reportTiming("frame", workMs);
      if (!options_.screenshotFile.empty() && w.time().unscaledTime + 1e-9 >= options_.screenshotAt) {
        if (!saveScreenshot(options_.screenshotFile)) {
          std::fprintf(stderr, "empina: the screenshot %s could not be written (see the log)\n",
                       options_.screenshotFile.c_str());
          exitCode_ = 1;
        }
        break;
      }
      if (screenshotRequested_) {
        screenshotRequested_ = false;
        saveScreenshot(nextScreenshotPath(".").string());
      }
      drawnNotShown = true;
      drawnScene = w.scenes().activeName();
      // The first frame goes on screen at once: launch time is counted to it.
      if (w.time().frameCount == 1) show(true);
      if (drawing != codeReleasedAfter_) {
        codeReleasedAfter_ = drawing;
        releaseCode();
      }
      DevOverlay::reportTiming("physics step", w.stats().physicsMilliseconds);
    }
    // Unscaled, so a run ends on time while the game is paused (time scale 0).
    if (options_.seconds && w.time().unscaledTime + 1e-9 >= *options_.seconds) break;
    if (options_.frames && w.time().frameCount >= *options_.frames) break;
  }
  if (drawnNotShown) show(false);
  input.stopRecording();
}

int Application::run() {
  startup_.mark("main");
  std::string error;
  if (!checkOutputFolders(error)) {
    std::fprintf(stderr, "empina: %s\n", error.c_str());
    return 2;
  }
  if (!startServices(error)) {
    std::fprintf(stderr, "empina: %s\n", error.c_str());
    return window_ || options_.headless ? 2 : 1;
  }
  if (int code = startScene(); code != 0) return code;
  startup_.mark("scene");
  // A first scene with a camera is a 3D one (the test track, the city, the motocross track): its
  // first frame compiles the lit programs, and with the code the libraries ran as they started
  // still resident that frame is the run's memory peak (some 10 MB higher), so that code is
  // given back before it. The loading screen's first frame is 2D: it goes out first (20 ms
  // sooner), and the code is given back after it.
  if (window_ && world_->scene().findObjectOfType<Camera>()) releaseCode();
  loop();
  return exitCode_;
}

void Application::releaseCode() {
  // 20-40 MB under llvmpipe, most of it LLVM's; zapping that many shared pages takes several
  // ms of CPU, which a frame need not wait for.
  if (releasingCode_.joinable()) releasingCode_.join();
  releasingCode_ = std::jthread([] {
    log::debug("Memory: gave back the code pages of {:.0f} MB of mappings", releaseLoadedCode());
  });
}

void Application::showStoreWarning() {
  // The store may fall back to memory at any write (a disk that fills mid-game).
  if (!store_ || store_->warning().empty() || storeWarningShown_) return;
  storeWarningShown_ = true;
  log::warn("On screen: {}", kStoreWarning);
  Notices::of(*world_).set("store", tr(kStoreWarning));
}

bool Application::checkOutputFolders(std::string& error) const {
  // Found out before the run rather than at its end (a screenshot) or in silence (telemetry,
  // which the scene's writer opens).
  for (const auto& [option, file] : {std::pair{"--screenshot", &options_.screenshotFile},
                                     std::pair{"--telemetry", &options_.telemetryFile}}) {
    if (file->empty()) continue;
    std::error_code ec;
    if (std::filesystem::is_directory(*file, ec)) {
      error = std::string(option) + " " + *file + ": is a folder, not a file";
      return false;
    }
    const std::filesystem::path folder = std::filesystem::path(*file).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      error = std::string(option) + " " + *file + ": the folder " + folder.string() + " does not exist";
      return false;
    }
  }
  return true;
}

}  // namespace platform
