// A frame of the test track with the bike standing, at the graphics levels a software
// rasteriser plays: the sun (behind, to the right) throws the bike's shadow to the left, and
// that shadow must start at the rear tyre's foot, not a hand's width above it.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Shot {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  ~Shot() { stbi_image_free(px); }
  float luma(int x, int y) const {
    const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
    return (p[0] + p[1] + p[2]) / 3.0f;
  }
  float mean(int x0, int y0, int x1, int y1) const {
    float sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += luma(x, y);
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
  }
  // Share of the pixels of a box darker than `limit`.
  float darkShare(int x0, int y0, int x1, int y1, float limit) const {
    int hit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) hit += luma(x, y) < limit;
    return static_cast<float>(hit) / static_cast<float>((x1 - x0) * (y1 - y0));
  }
};

class BikeShadow : public testing::TestWithParam<int> {};

TEST_P(BikeShadow, TouchesTheRearTyre) {
  namespace fs = std::filesystem;
  const int level = GetParam();
  const fs::path dir = fs::temp_directory_path() /
                       ("empina-bike-shadow-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  fs::create_directories(dir);
  const std::string png = (dir / "track.png").string();
  const std::string cmd = std::string("'") + EMPINA_EXE + "' --scene PistaTeste --seconds 2 --quality " +
                          std::to_string(level) + " --width 1280 --height 720 --screenshot '" + png +
                          "' --at 1.5 --data-dir '" + (dir / "data").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Shot s;
  int channels = 0;
  s.px = stbi_load(png.c_str(), &s.w, &s.h, &channels, 4);
  ASSERT_TRUE(s.px);
  ASSERT_EQ(s.w, 1280);
  ASSERT_EQ(s.h, 720);
  fs::remove_all(dir);

  // Open asphalt right of the bike, on the sun's side: nothing shades it.
  const float open = s.mean(690, 460, 740, 500);
  ASSERT_GT(open, 60.0f) << "the asphalt beside the bike is lit";
  // The asphalt just left of the rear tyre, from its contact patch up to a tyre's height on
  // screen: the shadow of the wheel and the rider's leg lies there. A shadow lifted off its
  // caster leaves this box lit.
  const float shaded = s.darkShare(612, 476, 626, 490, 0.7f * open);
  EXPECT_GT(shaded, 0.8f) << "level " << level << ": the ground beside the rear tyre's foot is lit (mean "
                          << s.mean(612, 476, 626, 490) << ", open ground " << open << ")";
}

INSTANTIATE_TEST_SUITE_P(SoftwareLevels, BikeShadow, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
