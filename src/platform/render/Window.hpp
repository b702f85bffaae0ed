#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowOptions {
  int width = 1280;   // window size in screen points; the drawable may hold more pixels (high DPI)
  int height = 720;
  std::string title = "Empina";
  bool gles = false;  // ask for OpenGL ES 3.0 first (desktop GL 3.3 core is the fallback)
  bool hidden = false;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool resizable = true;
  bool vsync = true;
};

// An SDL2 window with its GL context (OpenGL 3.3 core or OpenGL ES 3.0), current on the
// calling thread. The SDL event pump is not here: the input layer reads events and finds
// this window through sdlWindowId().
class Window {
 public:
  // Null, with one error line naming what is missing, when neither context can be had.
  // Without GL 3.3 core it falls back to GLES 3.0, and the reverse.
  static std::unique_ptr<Window> create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  struct Size {
    int width = 0;
    int height = 0;
  };
  // Pixels the GL draws into; 0 x 0 while minimised.
  Size drawableSize() const;
  // Screen points of the window (mouse coordinates); drawable / window size is the pixel ratio.
  Size windowSize() const;
  float pixelRatio() const;
  bool minimized() const;

  void setFullscreen(bool on);
  bool fullscreen() const;
  void setTitle(const std::string& title);
  void setVsync(bool on);
  void resize(int width, int height);

  // Presents the frame drawn since the last swap, once the driver has finished the one before
  // it: at most one frame waits in the driver behind the one being drawn.
  void swap();
  bool isGles() const { return gles_; }
  // "OpenGL 3.3 core" or "OpenGL ES 3.0", with the driver's renderer string.
  const std::string& contextDescription() const { return description_; }

  // The frame drawn so far into the default framebuffer (the last rendered frame, before
  // swap()), rows from the top, RGBA8. Empty when the window is minimised.
  std::vector<uint8_t> readPixels(int& width, int& height) const;
  // Writes the same frame as a PNG (RGB), read back a strip at a time; false, with a log
  // line, when it cannot (no file is left behind then).
  bool savePng(const std::string& path) const;

  uint32_t sdlWindowId() const;
  // The SDL_Window* and SDL_GLContext, untyped so that game headers stay free of SDL.
  void* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
  void* lastFrameDone_ = nullptr;  // GLsync: signalled once the previous frame's commands are done
  bool gles_ = false;
  bool fullscreen_ = false;
  std::string description_;
};

}  // namespace platform
