#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessMemory.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/Window.hpp"

namespace platform {
namespace {

// Restores the video driver the other tests run under.
class VideoDriver {
 public:
  explicit VideoDriver(const char* name) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    saved_ = old ? old : "";
    setenv("SDL_VIDEODRIVER", name, 1);
  }
  ~VideoDriver() { setenv("SDL_VIDEODRIVER", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST(Window, WithoutAVideoDriverCreateReturnsNullAndSaysWhy) {
  VideoDriver none("no-such-driver");
  log::memory().clear();
  WindowOptions o;
  o.hidden = true;
  EXPECT_EQ(Window::create(o), nullptr);
  EXPECT_TRUE(log::memory().contains("SDL video could not start"));
}

TEST(Window, OutOfRangeSizeIsClampedAndNamed) {
  log::memory().clear();
  WindowOptions o;
  o.hidden = true;
  o.width = -5;
  o.height = 90;
  auto w = Window::create(o);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(log::memory().contains("out of range"));
  EXPECT_EQ(w->windowSize().width, 1);
  EXPECT_NE(w->sdlWindowId(), 0u);
  EXPECT_NE(w->sdlWindow(), nullptr);
  EXPECT_FALSE(w->contextDescription().empty());
}

// The PNG holds what readPixels() gives, row for row, across the strips it is written in
// (a height that is no whole number of strips, and one smaller than a strip).
TEST(Window, SavesTheFrameAsPng) {
  for (int height : {150, 32}) {
    WindowOptions o;
    o.hidden = true;
    o.width = 70;
    o.height = height;
    auto w = Window::create(o);
    ASSERT_NE(w, nullptr);
    // Four bands of colour from top to bottom, a dark column down the left.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    const float bands[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    for (int b = 0; b < 4; ++b) {
      glScissor(0, height - (b + 1) * height / 4, 70, height / 4 + 1);
      glClearColor(bands[b][0], bands[b][1], bands[b][2], 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glScissor(0, 0, 5, height);
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    int rw = 0, rh = 0;
    std::vector<uint8_t> expected = w->readPixels(rw, rh);
    const std::string path = std::string(EMPINA_BINARY_DIR) + "/render_window_test.png";
    std::remove(path.c_str());
    ASSERT_TRUE(w->savePng(path));
    int pw = 0, ph = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &pw, &ph, &channels, 4);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    EXPECT_EQ(pw, 70);
    EXPECT_EQ(ph, height);
    EXPECT_EQ(channels, 3) << "the window is opaque";
    int wrong = 0;
    for (size_t i = 0; i < expected.size() && pw == rw && ph == rh; ++i) wrong += png[i] != expected[i];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(png[0], expected[0]);
    EXPECT_GT(png[(static_cast<size_t>(ph - 1) * pw + 40) * 4 + 1], 200) << "bottom band yellow";
    stbi_image_free(png);
  }
  WindowOptions o;
  o.hidden = true;
  o.width = 64;
  o.height = 32;
  auto w = Window::create(o);
  ASSERT_NE(w, nullptr);
  log::memory().clear();
  EXPECT_FALSE(w->savePng("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(log::memory().contains("/nonexistent-dir/shot.png"));
}

// A scene without a camera (the game's map screen) is drawn straight into the window, with no
// change of framebuffer along the way. Some surfaces do nothing on a swap (SDL's offscreen one,
// any pbuffer): unless the swap itself sends the frame on, the driver keeps every frame's
// commands and stream buffers, and the map screen grew without end, each frame slower than the
// last (here the heap took 37 MB over these 600 frames, against 1 MB with the frames sent on).
TEST(Window, FramesWithoutACameraDoNotPileUpInTheDriver) {
  test::RenderFixture f(false, 640, 360);
  ASSERT_TRUE(f.ready());
  Renderer& r = f.renderer();
  auto frame = [&] {
    r.drawRect({0, 0, 640, 360}, {0.1f, 0.1f, 0.15f, 1});
    for (int i = 0; i < 12; ++i)
      r.drawRect({20.0f + 50.0f * static_cast<float>(i), 40, 44, 90}, {0.9f, 0.5f, 0.1f, 1}, nullptr, 10);
    r.drawText("ESCOLHA O MAPA", {0, 200, 640, 80}, 40, {1, 1, 1, 1}, TextAlign::MiddleCenter);
    f.world().frame(1.0f / 60.0f);
    f.window().swap();
  };
  for (int i = 0; i < 60; ++i) frame();
  const double before = liveHeapMegabytes();
  for (int i = 0; i < 600; ++i) frame();
  const double grown = liveHeapMegabytes() - before;
  EXPECT_LT(grown, 8.0) << "the heap grew " << grown << " MB over 600 frames of a 2D screen";
}

}  // namespace
}  // namespace platform
