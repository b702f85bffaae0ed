/*
 * Checks how a Curve turns keys of time, value, incoming and outgoing tangent into values between,
 * at and beyond those keys. Several cases share twoKeys(), which spans times 0 to 2 with end
 * values 0 and 1, and set wrap modes on their own copy. Expected values are worked out by hand or
 * read from the same curve at the equivalent time inside the keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Curve.hpp"
#include "platform/core/MathUtil.hpp"

using namespace platform;

namespace {
// Two keys with tangents chosen so that every Hermite basis term matters.
Curve twoKeys() { return Curve({{0, 0, 0, 2}, {2, 1, -1, 0}}); }
}  // namespace

TEST(Curve, CubicHermiteBetweenKeysUsesTheTangents) {
  Curve c = twoKeys();
  // s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125; dt = 2.
  EXPECT_NEAR(c.evaluate(1.0f), 0.125f * 2 * 2 + 0.5f * 1 + -0.125f * 2 * -1, 1e-6f);
  EXPECT_FLOAT_EQ(c.evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.evaluate(2.0f), 1.0f);
  // The slope at each key is its tangent.
  const float h = 1e-3f;
  // Both differences step inwards: the curve is flat outside its keys, so a step outwards would
  // measure 0.
  EXPECT_NEAR((c.evaluate(h) - c.evaluate(0)) / h, 2.0f, 1e-2f);
  EXPECT_NEAR((c.evaluate(2) - c.evaluate(2 - h)) / h, -1.0f, 1e-2f);
}

TEST(Curve, FlatTangentsGiveSmoothstepAndLinearGivesALine) {
  Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // Flat tangents leave 3s² - 2s³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(flat.evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(flat.evaluate(0.5f), 0.5f, 1e-6f);
  Curve line = Curve::linear(1, 10, 3, 20);
  EXPECT_NEAR(line.evaluate(1.5f), 12.5f, 1e-5f);
  EXPECT_NEAR(line.evaluate(2.5f), 17.5f, 1e-5f);
}

TEST(Curve, HoldsTheEndValuesOutsideTheKeys) {
  Curve c = twoKeys();
  EXPECT_FLOAT_EQ(c.evaluate(-5.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.evaluate(100.0f), 1.0f);
  EXPECT_FLOAT_EQ(Curve::constant(4.0f).evaluate(-3.0f), 4.0f);
  EXPECT_FLOAT_EQ(Curve::constant(4.0f).evaluate(3.0f), 4.0f);
  EXPECT_FLOAT_EQ(Curve().evaluate(1.0f), 0.0f);
}

TEST(Curve, LoopAndPingPongRepeatTheKeyedRange) {
  Curve loop = twoKeys();
  loop.preWrapMode = loop.postWrapMode = WrapMode::Loop;
  // The range is 2 long, so 6.75 drops three periods to 0.75 and -0.5 gains one to reach 1.5.
  EXPECT_NEAR(loop.evaluate(2.5f), loop.evaluate(0.5f), 1e-5f);
  EXPECT_NEAR(loop.evaluate(6.75f), loop.evaluate(0.75f), 1e-5f);
  EXPECT_NEAR(loop.evaluate(-0.5f), loop.evaluate(1.5f), 1e-5f);

  Curve pp = twoKeys();
  pp.preWrapMode = pp.postWrapMode = WrapMode::PingPong;
  // There and back takes 4, so 2.5 is read at 4 - 2.5 = 1.5 and 4.5 starts over at 0.5.
  EXPECT_NEAR(pp.evaluate(2.5f), pp.evaluate(1.5f), 1e-5f);
  EXPECT_NEAR(pp.evaluate(4.5f), pp.evaluate(0.5f), 1e-5f);
  EXPECT_NEAR(pp.evaluate(-0.5f), pp.evaluate(0.5f), 1e-5f);
  EXPECT_NEAR(pp.evaluate(4.0f), 0.0f, 1e-5f);

  // Wrap modes apply on their own side only.
  Curve mixed = twoKeys();
  mixed.postWrapMode = WrapMode::Loop;
  EXPECT_FLOAT_EQ(mixed.evaluate(-1.0f), 0.0f);
  EXPECT_NEAR(mixed.evaluate(3.0f), mixed.evaluate(1.0f), 1e-5f);
}

TEST(Curve, KeysAreKeptInTimeOrder) {
  Curve c({{2, 1, 0, 0}, {0, 0, 0, 0}});
  c.addKey({1, 5, 0, 0});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f);
  EXPECT_FLOAT_EQ(c.keys()[1].time, 1.0f);
  EXPECT_FLOAT_EQ(c.keys()[2].time, 2.0f);
  EXPECT_FLOAT_EQ(c.evaluate(1.0f), 5.0f);
}

TEST(Curve, InfiniteTangentMakesAStep) {
  // Put into the Hermite sum, an infinite tangent would give infinity or NaN; the segment must
  // hold 3 until the next key's time.
  Curve c({{0, 3, 0, kInfinity}, {1, 7, kInfinity, 0}});
  EXPECT_FLOAT_EQ(c.evaluate(0.99f), 3.0f);
  EXPECT_FLOAT_EQ(c.evaluate(1.0f), 7.0f);
}

TEST(Curve, NonFiniteTimesGiveAKeyValueNotNaN) {
  Curve c = twoKeys();
  c.postWrapMode = WrapMode::Loop;
  for (float t : {std::nanf(""), kInfinity, -kInfinity}) EXPECT_TRUE(std::isfinite(c.evaluate(t))) << t;
}
