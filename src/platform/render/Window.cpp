#include "platform/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>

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
  if (lastFrameDone_) glDeleteSync(static_cast<GLsync>(lastFrameDone_));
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

void Window::swap() {
  // A swap of a surface that is not on screen (SDL's offscreen driver, a pbuffer) may do
  // nothing at all: neither send the frame to the driver nor wait for a free buffer. A frame
  // drawn into the window without a change of framebuffer (a 2D screen with no camera) would
  // then stay queued, the next and the next with it, commands and stream buffers piling up
  // without end. Even sent on, such frames run ahead of a software rasteriser by dozens (45 MB
  // for the map screen). So each frame is sent on here, and the next swap waits until it is
  // done; a swap to a screen waits like that anyway.
  constexpr GLuint64 kFrameWaitNs = 250'000'000;  // a stuck driver delays a frame, never hangs the game
  if (lastFrameDone_) {
    glClientWaitSync(static_cast<GLsync>(lastFrameDone_), GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
    glDeleteSync(static_cast<GLsync>(lastFrameDone_));
  }
  lastFrameDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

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

namespace {

// A PNG written as it is read back, a strip of rows at a time: the frame never sits in memory
// whole (a 1280 x 720 shot in one piece, and its encoder's copies, would add about 8 MB to the
// game's peak). The window is opaque: rows are stored as RGB.
class PngStream {
 public:
  explicit PngStream(std::FILE* f) : file_(f) {}
  ~PngStream() {
    if (started_) deflateEnd(&z_);
  }
  bool begin(int width, int height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[13];
    put32(header, static_cast<uint32_t>(width));
    put32(header + 4, static_cast<uint32_t>(height));
    header[8] = 8;   // bits per channel
    header[9] = 2;   // RGB
    header[10] = header[11] = header[12] = 0;
    if (std::fwrite(kSignature, 1, 8, file_) != 8 || !chunk("IHDR", header, sizeof header)) return false;
    // Fast compression: a screenshot is written once, at the end of a run.
    started_ = deflateInit(&z_, 3) == Z_OK;
    return started_;
  }
  // One row, filtered by its left neighbour (the "sub" filter), which suits flat colours.
  bool row(const uint8_t* rgb, size_t bytes) {
    line_.resize(bytes + 1);
    line_[0] = 1;
    for (size_t i = 0; i < bytes; ++i) line_[i + 1] = static_cast<uint8_t>(rgb[i] - (i >= 3 ? rgb[i - 3] : 0));
    return feed(line_.data(), line_.size(), Z_NO_FLUSH);
  }
  bool end() { return feed(nullptr, 0, Z_FINISH) && chunk("IEND", nullptr, 0) && std::fflush(file_) == 0; }

 private:
  static void put32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
  }
  bool chunk(const char* type, const unsigned char* data, size_t size) {
    unsigned char head[8];
    put32(head, static_cast<uint32_t>(size));
    std::copy(type, type + 4, head + 4);
    uLong crc = crc32(0, head + 4, 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char tail[4];
    put32(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head, 1, 8, file_) == 8 && (size == 0 || std::fwrite(data, 1, size, file_) == size) &&
           std::fwrite(tail, 1, 4, file_) == 4;
  }
  bool feed(const uint8_t* data, size_t size, int flush) {
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = static_cast<uInt>(size);
    do {
      z_.next_out = out_;
      z_.avail_out = sizeof out_;
      int r = deflate(&z_, flush);
      if (r == Z_STREAM_ERROR) return false;
      size_t produced = sizeof out_ - z_.avail_out;
      if (produced && !chunk("IDAT", out_, produced)) return false;
    } while (z_.avail_out == 0);
    return true;
  }

  std::FILE* file_;
  z_stream z_{};
  bool started_ = false;
  std::vector<uint8_t> line_;
  unsigned char out_[64 * 1024];
};

}  // namespace

bool Window::savePng(const std::string& path) const {
  Size s = drawableSize();
  if (s.width <= 0 || s.height <= 0) {
    log::warn("Window: no frame to save to {} (window minimised or empty)", path);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    log::error("Window: could not write PNG {}", path);
    return false;
  }
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  auto png = std::make_unique<PngStream>(f);
  bool ok = png->begin(s.width, s.height);
  // RGBA is the one read-back format every GL and GLES context takes.
  const int strip = 64;
  const size_t rgbaRow = static_cast<size_t>(s.width) * 4, rgbRow = static_cast<size_t>(s.width) * 3;
  std::vector<uint8_t> pixels(rgbaRow * strip), rgb(rgbRow);
  // Strips from the top of the image down; GL counts rows from the bottom.
  for (int top = 0; ok && top < s.height; top += strip) {
    const int rows = std::min(strip, s.height - top);
    glReadPixels(0, s.height - top - rows, s.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int r = rows - 1; ok && r >= 0; --r) {
      const uint8_t* src = pixels.data() + rgbaRow * static_cast<size_t>(r);
      for (int x = 0; x < s.width; ++x) std::copy(src + x * 4, src + x * 4 + 3, rgb.data() + x * 3);
      ok = png->row(rgb.data(), rgbRow);
    }
  }
  ok = ok && png->end();
  png.reset();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    log::error("Window: could not write PNG {}", path);
    std::remove(path.c_str());
  }
  return ok;
}

}  // namespace platform
