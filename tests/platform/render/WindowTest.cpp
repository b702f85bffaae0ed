#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.hpp"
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

TEST(Window, SavesTheFrameAsPng) {
  WindowOptions o;
  o.hidden = true;
  o.width = 64;
  o.height = 32;
  auto w = Window::create(o);
  ASSERT_NE(w, nullptr);
  const std::string path = std::string(EMPINA_BINARY_DIR) + "/render_window_test.png";
  std::remove(path.c_str());
  EXPECT_TRUE(w->savePng(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  log::memory().clear();
  EXPECT_FALSE(w->savePng("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(log::memory().contains("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace platform
