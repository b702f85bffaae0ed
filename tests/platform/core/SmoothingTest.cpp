#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Smoothing.hpp"

using namespace platform;

TEST(SmoothAxis, FollowsTheTargetAndFallsBackByGravity) {
  struct Case {
    float target, current, sensitivity, gravity, dt;
    bool raw;
    float expected;
  };
  const Case cases[] = {
      {1, 0, 3, 3, 0.1f, false, 0.3f},      // rises by t * s * dt
      {-1, 0.5f, 3, 3, 0.1f, false, 0.2f},  // a reversed target moves through the old value
      {0.5f, 0, 2, 3, 0.1f, false, 0.1f},   // a partial target scales the rate
      {1, 0.9f, 3, 3, 0.1f, false, 1.0f},   // clamped to 1
      {-1, -0.9f, 3, 3, 0.1f, false, -1.0f},
      {0, 0.5f, 3, 3, 0.1f, false, 0.2f},   // falls toward 0 by gravity
      {0, -0.5f, 3, 3, 0.1f, false, -0.2f},
      {0, 0.1f, 3, 3, 0.1f, false, 0.0f},   // stops at 0, never crosses it
      {0.7f, 0.0f, 3, 3, 0.1f, true, 0.7f}, // raw takes the target
      {0, 0.8f, 3, 3, 0.1f, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.target << " v=" << c.current << " raw=" << c.raw);
    EXPECT_NEAR(smoothAxis(c.target, c.current, c.sensitivity, c.gravity, c.dt, c.raw), c.expected, 1e-6f);
  }
}

TEST(SmoothAxis, SignOfZeroCountsAsPlus) {
  // A value resting at (negative) zero comes back as positive zero.
  float v = smoothAxis(0.0f, -0.0f, 3, 3, 0.1f);
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(std::signbit(v));
  // A negative value falling to zero keeps its sign.
  EXPECT_TRUE(std::signbit(smoothAxis(0.0f, -0.05f, 3, 3, 0.1f)));
}

TEST(SmoothDamp, MatchesTheWorkedStep) {
  // T = 1, dt = 0.1: w = 2, x = 0.2, e = 1 / 1.22108.
  const float e = 1.0f / (1.0f + 0.2f + 0.48f * 0.04f + 0.235f * 0.008f);
  float v = 0;
  float r = smoothDamp(0.0f, 10.0f, v, 1.0f, kInfinity, 0.1f);
  EXPECT_NEAR(r, 10.0f - 12.0f * e, 1e-4f);
  EXPECT_NEAR(v, 4.0f * e, 1e-4f);

  // Max speed 1 limits the difference to 1 * T.
  v = 0;
  r = smoothDamp(0.0f, 10.0f, v, 1.0f, 1.0f, 0.1f);
  EXPECT_NEAR(r, 1.0f - 1.2f * e, 1e-4f);
  EXPECT_NEAR(v, 0.4f * e, 1e-4f);
}

TEST(SmoothDamp, AnOvershootLandsOnTheGoalAndStops) {
  float v = 100;
  EXPECT_FLOAT_EQ(smoothDamp(0.0f, 1.0f, v, 1.0f, kInfinity, 0.1f), 1.0f);
  EXPECT_FLOAT_EQ(v, 0.0f);
  v = -100;
  EXPECT_FLOAT_EQ(smoothDamp(0.0f, -1.0f, v, 1.0f, kInfinity, 0.1f), -1.0f);
  EXPECT_FLOAT_EQ(v, 0.0f);
  // Approaching from above without overshoot keeps its rate.
  v = 0;
  float r = smoothDamp(5.0f, 1.0f, v, 1.0f, kInfinity, 0.1f);
  EXPECT_GT(r, 1.0f);
  EXPECT_LT(v, 0.0f);
}

TEST(SmoothDamp, ConvergesWithoutPassingTheGoal) {
  float c = 0, v = 0;
  for (int i = 0; i < 300; ++i) {
    c = smoothDamp(c, 3.0f, v, 0.3f, kInfinity, 1.0f / 60);
    ASSERT_LE(c, 3.0f);
  }
  EXPECT_NEAR(c, 3.0f, 1e-3f);
}

TEST(SmoothDamp, TinySmoothTimeIsClampedAndStaysFinite) {
  float v = 0;
  float r = smoothDamp(0.0f, 2.0f, v, 0.0f, kInfinity, 0.02f);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(r, 2.0f, 1e-3f);
}

TEST(SmoothDamp, VectorFormLimitsTheLengthAndStopsOnOvershoot) {
  const float e = 1.0f / (1.0f + 0.2f + 0.48f * 0.04f + 0.235f * 0.008f);
  Vec3 v{};
  Vec3 r = smoothDamp(Vec3{}, Vec3{3, 4, 0}, v, 1.0f, 1.0f, 0.1f);
  // The difference (length 5) is cut to length 1; the step matches the scalar one along it.
  float along = 1.0f - 1.2f * e;
  EXPECT_NEAR(r.x, 0.6f * along, 1e-4f);
  EXPECT_NEAR(r.y, 0.8f * along, 1e-4f);
  EXPECT_NEAR(r.z, 0.0f, 1e-6f);

  Vec3 fast{100, 0, 0};
  Vec3 landed = smoothDamp(Vec3{}, Vec3{1, 0, 0}, fast, 1.0f, kInfinity, 0.1f);
  EXPECT_EQ(landed, (Vec3{1, 0, 0}));
  EXPECT_EQ(fast, Vec3{});
}

TEST(SmoothDamp, AngleFormTakesTheShortWayRound) {
  float v1 = 0, v2 = 0;
  float r = smoothDampAngle(350.0f, 10.0f, v1, 0.5f, kInfinity, 0.1f);
  EXPECT_NEAR(r, smoothDamp(350.0f, 370.0f, v2, 0.5f, kInfinity, 0.1f), 1e-4f);
  EXPECT_GT(r, 350.0f);
  v1 = 0;
  EXPECT_LT(smoothDampAngle(10.0f, 350.0f, v1, 0.5f, kInfinity, 0.1f), 10.0f);
  v1 = 0;
  // Goal given several turns away still moves less than half a turn.
  v2 = 0;
  float far = smoothDampAngle(0.0f, 725.0f, v1, 0.1f, kInfinity, 0.05f);
  EXPECT_NEAR(far, smoothDamp(0.0f, 5.0f, v2, 0.1f, kInfinity, 0.05f), 1e-4f);
}
