#include "platform/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/render/gl/DriverLeakSuppressions.hpp"

namespace platform {

namespace {

struct ContextKind {
  bool gles;
  int major;
  int minor;
  const char* name;
};

constexpr ContextKind kCore{false, 3, 3, "OpenGL 3.3 core"};
constexpr ContextKind kEs{true, 3, 0, "OpenGL ES 3.0"};

void setAttributes(const ContextKind& k) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
  if (!k.gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // The renderer draws 3D into its own framebuffers; the window's needs no depth of its own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// The context really is of the kind asked for: drivers may hand out an older one.
bool contextFits(const ContextKind& k) {
  if (k.gles != !epoxy_is_desktop_gl()) return false;
  int version = epoxy_gl_version();
  return version >= k.major * 10 + k.minor;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("Window: SDL video could not start: {}", SDL_GetError());
    return nullptr;
  }
  int width = std::clamp(options.width, 1, 16384);
  int height = std::clamp(options.height, 1, 16384);
  if (width != options.width || height != options.height)
    log::warn("Window: size {}x{} out of range, using {}x{}", options.width, options.height, width, height);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  const ContextKind order[2] = {options.gles ? kEs : kCore, options.gles ? kCore : kEs};
  std::string failures;
  for (const ContextKind& kind : order) {
    setAttributes(kind);
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, flags);
    if (!w) {
      failures += fmt::format("{}: window: {}; ", kind.name, SDL_GetError());
      continue;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
      failures += fmt::format("{}: context: {}; ", kind.name, SDL_GetError());
      SDL_DestroyWindow(w);
      continue;
    }
    SDL_GL_MakeCurrent(w, ctx);
    if (!contextFits(kind)) {
      failures += fmt::format("{}: driver gave version {} ({}); ", kind.name, epoxy_gl_version(),
                              epoxy_is_desktop_gl() ? "desktop" : "ES");
      SDL_GL_DeleteContext(ctx);
      SDL_DestroyWindow(w);
      continue;
    }
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    win->gles_ = kind.gles;
    win->fullscreen_ = options.fullscreen;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    win->description_ = fmt::format("{} ({})", kind.name, renderer ? renderer : "unknown renderer");
    if (kind.gles != options.gles) log::warn("Window: {} unavailable, using {}", order[0].name, kind.name);
    log::info("Window: {} on {}x{}", win->description_, width, height);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return win;
  }
  log::error("Window: neither OpenGL 3.3 core nor OpenGL ES 3.0 is available ({})", failures);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Size Window::drawableSize() const {
  if (minimized()) return {0, 0};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {std::max(w, 0), std::max(h, 0)};
}

Window::Size Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {w, h};
}

float Window::pixelRatio() const {
  Size d = drawableSize();
  Size p = windowSize();
  if (d.width <= 0 || p.width <= 0) return 1.0f;
  return static_cast<float>(d.width) / static_cast<float>(p.width);
}

bool Window::minimized() const {
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warn("Window: fullscreen {} refused: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

bool Window::fullscreen() const { return fullscreen_; }

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

void Window::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::resize(int width, int height) {
  // Zero or negative sizes are legal requests from a shrinking layout: keep one pixel.
  SDL_SetWindowSize(static_cast<SDL_Window*>(window_), std::max(width, 1), std::max(height, 1));
}

void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

uint32_t Window::sdlWindowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(window_)); }

std::vector<uint8_t> Window::readPixels(int& width, int& height) const {
  Size s = drawableSize();
  width = s.width;
  height = s.height;
  std::vector<uint8_t> pixels;
  if (width <= 0 || height <= 0) {
    width = height = 0;
    return pixels;
  }
  pixels.resize(static_cast<size_t>(width) * height * 4);
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  // GL rows run bottom-up; images run top-down.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> line(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = pixels.data() + row * y;
    uint8_t* b = pixels.data() + row * (height - 1 - y);
    std::copy(a, a + row, line.data());
    std::copy(b, b + row, a);
    std::copy(line.data(), line.data() + row, b);
  }
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  return pixels;
}

bool Window::savePng(const std::string& path) const {
  int w = 0, h = 0;
  std::vector<uint8_t> px = readPixels(w, h);
  if (px.empty()) {
    log::warn("Window: no frame to save to {} (window minimised or empty)", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
    log::error("Window: could not write PNG {}", path);
    return false;
  }
  return true;
}

}  // namespace platform
