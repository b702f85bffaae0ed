// A frame of the yard in a real window (the offscreen driver): the character in the middle,
// the move stick under the left thumb and the buttons under the right one.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
};

struct Shot {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  ~Shot() { stbi_image_free(px); }
  Rgb at(int x, int y) const {
    const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
    return {p[0], p[1], p[2]};
  }
  // Share of the pixels of a box that pass `test`.
  template <class F>
  float share(int x0, int y0, int x1, int y1, F test) const {
    int n = 0, hit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) hit += test(at(x, y));
    return n ? static_cast<float>(hit) / static_cast<float>(n) : 0.0f;
  }
};

TEST(YardScreenshot, ShowsTheCharacterTheStickAndTheButtons) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("empina-yard-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string png = (dir / "yard.png").string();
  const std::string cmd = std::string("'") + EMPINA_EXE + "' --scene PatioTeste --width 1280 --height 720 --screenshot '" +
                          png + "' --at 1.0 --data-dir '" + (dir / "data").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Shot s;
  int channels = 0;
  s.px = stbi_load(png.c_str(), &s.w, &s.h, &channels, 4);
  ASSERT_TRUE(s.px);
  ASSERT_EQ(s.w, 1280);
  ASSERT_EQ(s.h, 720);
  fs::remove_all(dir);

  // The stick's knob, at the centre of its base in the lower-left corner: near white.
  const float knob = s.share(135, 565, 155, 585, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  EXPECT_GT(knob, 0.9f);
  // The jump button in the lower-right corner (below its label), darker than the paving around.
  const float jump = s.share(1165, 655, 1197, 672, [](Rgb c) { return c.r < 150 && c.g < 150 && c.b < 160; });
  EXPECT_GT(jump, 0.9f);
  const float paving = s.share(880, 660, 920, 700, [](Rgb c) { return c.r > 150; });
  EXPECT_GT(paving, 0.9f) << "the floor between the controls is light paving";
  // The character's blue top in the middle of the screen.
  const float shirt = s.share(610, 430, 670, 500, [](Rgb c) { return c.b > c.r + 40; });
  EXPECT_GT(shirt, 0.3f);
}

}  // namespace
