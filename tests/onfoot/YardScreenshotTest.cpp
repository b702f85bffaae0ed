// A frame of the yard in a real window (the offscreen driver): the character in the middle,
// the move stick under the left thumb and the buttons under the right one.
#include <gtest/gtest.h>

#include "support/GameShot.hpp"

namespace {

using empina::test::GameShot;
using empina::test::Rgb;

TEST(YardScreenshot, ShowsTheCharacterTheStickAndTheButtons) {
  GameShot s;
  ASSERT_TRUE(s.take("yard", "--scene PatioTeste --width 1280 --height 720", 1.0));
  ASSERT_EQ(s.width(), 1280);
  ASSERT_EQ(s.height(), 720);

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
