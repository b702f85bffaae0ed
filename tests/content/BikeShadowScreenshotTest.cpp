// A frame of the test track with the bike standing, at the graphics levels a software
// rasteriser plays: the sun (behind, to the right) throws the bike's shadow to the left, and
// that shadow must start at the rear tyre's foot, not a hand's width above it.
#include <gtest/gtest.h>

#include <string>

#include "support/GameShot.hpp"

namespace {

using empina::test::GameShot;
using empina::test::Rgb;

class BikeShadow : public testing::TestWithParam<int> {};

TEST_P(BikeShadow, TouchesTheRearTyre) {
  const int level = GetParam();
  GameShot s;
  ASSERT_TRUE(s.take("bike-shadow-" + std::to_string(level),
                     "--scene PistaTeste --seconds 2 --quality " + std::to_string(level) + " --width 1280 --height 720",
                     1.5));
  ASSERT_EQ(s.width(), 1280);
  ASSERT_EQ(s.height(), 720);

  // Open asphalt right of the bike, on the sun's side: nothing shades it.
  const float open = s.meanLuma(690, 460, 740, 500);
  ASSERT_GT(open, 60.0f) << "the asphalt beside the bike is lit";
  // The asphalt just left of the rear tyre, from its contact patch up to a tyre's height on
  // screen: the shadow of the wheel and the rider's leg lies there. A shadow lifted off its
  // caster leaves this box lit.
  const float shaded = s.share(612, 476, 626, 490, [open](Rgb c) { return c.luma() < 0.7f * open; });
  EXPECT_GT(shaded, 0.8f) << "level " << level << ": the ground beside the rear tyre's foot is lit (mean "
                          << s.meanLuma(612, 476, 626, 490) << ", open ground " << open << ")";
}

INSTANTIATE_TEST_SUITE_P(SoftwareLevels, BikeShadow, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
